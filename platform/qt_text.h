#pragma once
// The crossing between the core's code page 1254 texts and Qt's strings. Everything the
// layer receives from the core, and every template text, goes through these two.

#include <QString>

#include <string>
#include <string_view>

namespace zelvo::platform {

// Each code page 1254 byte becomes its character; undefined bytes become U+FFFD.
QString toQt(std::string_view cp1254);

// Each character becomes its code page 1254 byte; characters outside it become '?'.
std::string fromQt(const QString& text);

}  // namespace zelvo::platform
