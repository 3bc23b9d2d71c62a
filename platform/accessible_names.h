#pragma once
// Names for assistive tools (screen readers): every control a user can reach gets an
// accessible name in Turkish. One that was given a name keeps it; a button or check box
// is named by its text without the "&" of its shortcut; another control by the label
// whose buddy it is, without the closing ":". A control a label cannot name (a combo
// box whose label changes, the calculation area) is named where it is made.

#include <QString>

class QWidget;

namespace zelvo::platform {

// Names every focusable widget below `root` that has no accessible name yet, as above.
void nameForAssistiveTools(QWidget* root);

// Sets the name, and the description when it is not empty.
void setAccessibleTexts(QWidget* widget, const QString& name, const QString& description = {});

}  // namespace zelvo::platform
