#pragma once
// The widgets that stand for template controls, and the few operations that differ by
// kind (text, enabled state). Dialog builds its window with these; code that needs more
// than Dialog offers can use the Qt widget directly (QLabel, QPushButton, QRadioButton,
// QCheckBox, QGroupBox, QLineEdit, QPlainTextEdit, QComboBox, QTreeWidget).

#include <QString>

#include "platform/dialog_template.h"

class QWidget;

namespace zelvo::platform {

// Creates the widget of a template control (not Custom) as a child of `parent`, with
// its text, items, style and focus policy; the caller places it. Statics, pictures and
// group boxes never take the focus; other controls are reached with Tab only when they
// have the TabStop style, but take the focus when clicked.
QWidget* createControl(const ControlTemplate& control, QWidget* parent);

// The kind a widget made by createControl stands for; Custom for any other widget.
ControlKind controlKindOf(const QWidget* widget);

// The window text of a control: a static's or button's caption ("&" for the mnemonic),
// a group box's title, an edit's content (CR LF lines in multi-line edits), a combo
// box's selected item. Setting it on a combo box, a picture or a list does nothing.
void setControlText(QWidget* widget, const QString& text);
QString controlText(const QWidget* widget);

// The width a static, push button, radio button or check box needs to show its caption
// on one line with the real font metrics and the style's margins; 0 for other controls
// and empty captions. Blanks at the ends of a caption show nothing and are not counted.
int captionWidth(const QWidget* widget);

// "&x" as the mnemonic x, "&&" as "&": the text a label shows when it has no buddy.
QString withoutMnemonics(const QString& text);

}  // namespace zelvo::platform
