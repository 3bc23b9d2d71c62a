/*
 * Both directions pass through UTF-8, which the code page functions and QString both handle.
 */
#include "platform/qt_text.h"

#include "rates/cp1254.h"

namespace zelvo::platform {

QString toQt(std::string_view cp1254) { return QString::fromStdString(cp1254ToUtf8(cp1254)); }

std::string fromQt(const QString& text) { return utf8ToCp1254(text.toStdString()); }

}  // namespace zelvo::platform
