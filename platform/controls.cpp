/*
 * Turns template controls into Qt widgets and gives them one way to set, read and measure their
 * text whatever their class. createControl picks the widget by kind and stores the kind on it as a
 * dynamic property; the later calls get only a QWidget and read the kind back, since statics and
 * pictures are both QLabel. Labels also carry their caption as a property, because the text on
 * screen may have lost its "&".
 */
#include "platform/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStyleOptionButton>
#include <QTreeWidget>
#include <QValidator>

#include "platform/qt_text.h"

namespace zelvo::platform {
namespace {

constexpr const char* kKindProperty = "zelvoControlKind";
constexpr const char* kTextProperty = "zelvoWindowText";

bool has(const ControlTemplate& control, std::uint32_t bit) { return (control.style & bit) != 0; }

// Letters typed into an upper-case edit become capitals as they arrive.
class UppercaseValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // The result is Acceptable for every input, so no key is refused; the capitals reach the edit
  // because a validator may change `input` in place.
  State validate(QString& input, int&) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// A multi-line edit that, unless it wants Enter, leaves Enter to the dialog (its default
// button) and lets Tab move the focus, as dialog edits do.
class MultiLineEdit : public QPlainTextEdit {
 public:
  MultiLineEdit(bool wantReturn, QWidget* parent) : QPlainTextEdit(parent), wantReturn_(wantReturn) {
    setTabChangesFocus(true);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // An ignored key goes on to the parent widgets, up to the dialog window, whose keyPressEvent
    // presses the focused or default button. Ctrl+Enter is left out here as it is there, and goes
    // to the editor.
    if (enter && !wantReturn_ && !(event->modifiers() & Qt::ControlModifier)) {
      event->ignore();
      return;
    }
    QPlainTextEdit::keyPressEvent(event);
  }

 private:
  bool wantReturn_;
};

QLabel* createStatic(const ControlTemplate& control, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);  // never guess rich text from "<" in a rate text
  label->setWordWrap(true);
  Qt::Alignment horizontal = Qt::AlignLeft;
  if (has(control, style::Center)) horizontal = Qt::AlignHCenter;
  if (has(control, style::Right)) horizontal = Qt::AlignRight;
  label->setAlignment(horizontal | Qt::AlignTop);
  return label;
}

QWidget* createEdit(const ControlTemplate& control, QWidget* parent) {
  if (has(control, style::MultiLine)) {
    auto* edit = new MultiLineEdit(has(control, style::WantReturn), parent);
    edit->setLineWrapMode(has(control, style::AutoHScroll) ? QPlainTextEdit::NoWrap
                                                           : QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy(has(control, style::VScroll) ? Qt::ScrollBarAlwaysOn
                                                                  : Qt::ScrollBarAlwaysOff);
    edit->setHorizontalScrollBarPolicy(has(control, style::HScroll) ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
    edit->setReadOnly(has(control, style::ReadOnly));
    if (!has(control, style::Border)) edit->setFrameShape(QFrame::NoFrame);
    return edit;
  }
  auto* edit = new QLineEdit(parent);
  edit->setFrame(has(control, style::Border));
  edit->setReadOnly(has(control, style::ReadOnly));
  // An edit takes one validator, so Number wins over Uppercase. The pattern must match the whole
  // text, and `*` lets the edit be emptied. QLineEdit does not own its validator; as its parent,
  // the edit deletes it.
  if (has(control, style::Number))
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), edit));
  else if (has(control, style::Uppercase))
    edit->setValidator(new UppercaseValidator(edit));
  return edit;
}

QTreeWidget* createListView(const ControlTemplate& control, QWidget* parent) {
  auto* list = new QTreeWidget(parent);
  list->setColumnCount(0);
  list->setRootIsDecorated(false);
  list->setItemsExpandable(false);
  list->setUniformRowHeights(true);
  list->setAllColumnsShowFocus(true);
  list->setSelectionBehavior(QAbstractItemView::SelectRows);
  list->setSelectionMode(has(control, style::SingleSelection) ? QAbstractItemView::SingleSelection
                                                              : QAbstractItemView::ExtendedSelection);
  // Without clickable sections the header sends no sectionClicked, the signal Dialog passes to its
  // column click handlers.
  list->header()->setSectionsClickable(true);
  list->header()->setSectionsMovable(false);
  list->header()->setStretchLastSection(false);
  return list;
}

QWidget* createWidget(const ControlTemplate& control, QWidget* parent) {
  switch (control.kind) {
    case ControlKind::Static:
      return createStatic(control, parent);
    case ControlKind::Picture: {
      auto* picture = new QLabel(parent);
      picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      return picture;
    }
    case ControlKind::GroupBox: {
      auto* group = new QGroupBox(parent);
      // A frame drawn over its neighbours must not take their clicks.
      group->setAttribute(Qt::WA_TransparentForMouseEvents);
      return group;
    }
    case ControlKind::PushButton: {
      auto* button = new QPushButton(parent);
      button->setAutoDefault(false);  // the dialog decides what Enter presses
      return button;
    }
    case ControlKind::RadioButton: {
      auto* radio = new QRadioButton(parent);
      radio->setAutoExclusive(false);  // the dialog groups radios as the template says
      return radio;
    }
    case ControlKind::CheckBox:
      return new QCheckBox(parent);
    case ControlKind::Edit:
      return createEdit(control, parent);
    case ControlKind::ComboBox: {
      auto* combo = new QComboBox(parent);
      for (const std::string& item : control.items) combo->addItem(toQt(item));
      // Adding the first item to an empty combo box selects it; -1 undoes that, so nothing is
      // chosen until an item is selected.
      combo->setCurrentIndex(-1);
      return combo;
    }
    case ControlKind::ListView:
      return createListView(control, parent);
    case ControlKind::Custom:
      break;
  }
  // Custom ends here, but Dialog makes its Custom controls through CreateCustomControl and does
  // not come this way.
  return new QWidget(parent);
}

bool takesFocus(ControlKind kind) {
  return kind != ControlKind::Static && kind != ControlKind::Picture && kind != ControlKind::GroupBox;
}

}  // namespace

QWidget* createControl(const ControlTemplate& control, QWidget* parent) {
  QWidget* widget = createWidget(control, parent);
  // The kind must be stored before setControlText runs: it asks controlKindOf, and a picture not
  // yet marked would take the template's text as a caption.
  widget->setProperty(kKindProperty, static_cast<int>(control.kind));
  if (takesFocus(control.kind))
    widget->setFocusPolicy(has(control, style::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
  else
    widget->setFocusPolicy(Qt::NoFocus);
  if (!control.text.empty()) setControlText(widget, toQt(control.text));
  widget->setEnabled(!has(control, style::Disabled));
  return widget;
}

ControlKind controlKindOf(const QWidget* widget) {
  const QVariant kind = widget->property(kKindProperty);
  return kind.isValid() ? static_cast<ControlKind>(kind.toInt()) : ControlKind::Custom;
}

int captionWidth(const QWidget* widget) {
  const QString text = withoutMnemonics(controlText(widget)).trimmed();
  if (text.isEmpty()) return 0;
  int textWidth = 0;
  // A caption of several lines needs the width of its widest line.
  for (const QString& line : text.split(QLatin1Char('\n')))
    textWidth = std::max(textWidth, widget->fontMetrics().horizontalAdvance(line.trimmed()));
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    // Pictures are labels too but have no caption to fit. A label that createControl did not make
    // is not measured either, as its kind reads Custom.
    if (controlKindOf(widget) != ControlKind::Static) return 0;
    return textWidth + label->width() - label->contentsRect().width();
  }
  const auto* button = qobject_cast<const QAbstractButton*>(widget);
  if (!button) return 0;
  QStyle::SubElement contents = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QRadioButton*>(widget)) contents = QStyle::SE_RadioButtonContents;
  if (qobject_cast<const QCheckBox*>(widget)) contents = QStyle::SE_CheckBoxContents;
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  const QRect room = button->style()->subElementRect(contents, &option, button);
  // The difference is what the style keeps for itself: margins, and for a radio button or check
  // box the indicator and its gap. A button 75 wide with 65 of room and a text of 50 needs 50 + 75
  // - 65 = 60.
  return textWidth + button->width() - room.width();
}

QString withoutMnemonics(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    // After "&" the next character is copied whatever it is, so the second of "&&" stays and
    // starts no mnemonic; a lone "&" at the end is dropped. "R&&D &x&" gives "R&D x".
    if (text[i] == QChar('&') && i + 1 < text.size()) ++i;
    else if (text[i] == QChar('&')) continue;
    shown += text[i];
  }
  return shown;
}

void setControlText(QWidget* widget, const QString& text) {
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    if (controlKindOf(widget) == ControlKind::Picture) return;
    // Keeps the caption with its "&" for controlText to return. Change a label's text through this
    // function: after a plain setText, controlText would still give the old caption.
    label->setProperty(kTextProperty, text);
    // QLabel reads "&" as a mnemonic only when it has a buddy and would otherwise draw it.
    // Dialog::setLabelBuddies ties the buddy after the controls are made, then sets the text again
    // so that the mnemonic takes effect.
    label->setText(label->buddy() ? text : withoutMnemonics(text));
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(text);
  } else if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setText(text);
  } else if (auto* editor = qobject_cast<QPlainTextEdit*>(widget)) {
    QString lines = text;
    // The editor gets LF alone and controlText puts the CR back, so a text with CR LF lines is
    // read as it was set.
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    editor->setPlainText(lines);
  }
}

QString controlText(const QWidget* widget) {
  if (auto* label = qobject_cast<const QLabel*>(widget)) {
    const QVariant text = label->property(kTextProperty);
    return text.isValid() ? text.toString() : label->text();
  }
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  if (auto* line = qobject_cast<const QLineEdit*>(widget)) return line->text();
  if (auto* editor = qobject_cast<const QPlainTextEdit*>(widget)) {
    QString lines = editor->toPlainText();
    lines.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return lines;
  }
  if (auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  return {};
}

}  // namespace zelvo::platform
