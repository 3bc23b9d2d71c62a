/*
 * Gives unnamed focusable widgets a name for screen readers, from a button's own caption or else
 * from the label whose buddy it is, and stores it as the text stands at the time of the call.
 */
#include "platform/accessible_names.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>

#include "platform/controls.h"

namespace zelvo::platform {
namespace {

QString labelName(const QString& text) {
  // Blanks at the ends go before the colon is looked for: "&Kur : " becomes "Kur :", then "Kur ",
  // then "Kur".
  QString name = withoutMnemonics(text).simplified();
  while (name.endsWith(QChar(':'))) name.chop(1);
  return name.trimmed();
}

}  // namespace

void setAccessibleTexts(QWidget* widget, const QString& name, const QString& description) {
  widget->setAccessibleName(name);
  if (!description.isEmpty()) widget->setAccessibleDescription(description);
}

void nameForAssistiveTools(QWidget* root) {
  const QList<QLabel*> labels = root->findChildren<QLabel*>();
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (widget->focusPolicy() == Qt::NoFocus || !widget->accessibleName().isEmpty()) continue;
    QString name;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) name = labelName(button->text());
    for (QLabel* label : labels)
      if (name.isEmpty() && label->buddy() == widget) name = labelName(label->text());
    if (!name.isEmpty()) widget->setAccessibleName(name);
  }
}

}  // namespace zelvo::platform
