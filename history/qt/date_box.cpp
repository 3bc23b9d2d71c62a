#include "history/qt/date_box.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalBlocker>

#include <algorithm>

namespace zelvo::history {
namespace {

const QString kFormat = QStringLiteral("dd.MM.yyyy");
constexpr int kLength = 10;  // "dd.MM.yyyy"

bool isSeparatorAt(int pos) { return pos == 2 || pos == 5; }

}  // namespace

DateBox::DateBox(QDate date, QWidget* parent) : QDateEdit(date, parent) { setDisplayFormat(kFormat); }

void DateBox::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
  if (plain && text.size() == 1 && text[0].isDigit() && text[0].unicode() < 128) {
    typeDigit(text[0]);
    return;
  }
  if (typing_ && plain && (text == QStringLiteral(".") || text == QStringLiteral("/"))) {
    typeSeparator();
    return;
  }
  if (typing_ && event->key() == Qt::Key_Escape) {
    typing_ = false;
    showText(date().toString(kFormat), 0);
    return;
  }
  if (typing_ && event->key() == Qt::Key_Backspace) {
    int pos = lineEdit()->cursorPosition();
    if (pos > 0 && isSeparatorAt(pos - 1)) --pos;
    showText(typed_, std::max(0, pos - 1));
    return;
  }
  if (typing_) finishTyping();
  QDateEdit::keyPressEvent(event);
}

void DateBox::focusOutEvent(QFocusEvent* event) {
  if (typing_) finishTyping();
  QDateEdit::focusOutEvent(event);
}

QValidator::State DateBox::validate(QString& input, int& pos) const {
  // Half a date stays on screen as typed; nothing of it is read.
  if (typing_) return QValidator::Intermediate;
  return QDateEdit::validate(input, pos);
}

// Writes over the shown date: from the start when the whole text is selected (as after a
// click into the box and Ctrl+A, or on Tab), else at the caret, stepping over the dots.
void DateBox::typeDigit(QChar digit) {
  QLineEdit* edit = lineEdit();
  int pos = edit->cursorPosition();
  if (!typing_) {
    typed_ = edit->text();
    if (typed_.size() != kLength) typed_ = date().toString(kFormat);
    if (edit->hasSelectedText()) pos = edit->selectionStart();
    if (edit->selectedText().size() >= kLength || pos >= kLength) pos = 0;
    typing_ = true;
  }
  if (isSeparatorAt(pos)) ++pos;
  if (pos >= kLength) return;
  typed_[pos++] = digit;
  if (isSeparatorAt(pos)) ++pos;
  showText(typed_, pos);
  if (pos >= kLength) finishTyping();
}

// A dot after one digit of the day or the month makes it "0" and that digit (1.3.2005);
// after a whole part it steps past the dot the caret stands on.
void DateBox::typeSeparator() {
  QLineEdit* edit = lineEdit();
  int pos = edit->cursorPosition();
  if (pos == 1 || pos == 4) {
    typed_[pos] = typed_[pos - 1];
    typed_[pos - 1] = QLatin1Char('0');
    pos += 2;
  } else if (isSeparatorAt(pos)) {
    ++pos;
  } else {
    return;  // right after a dot: the dot was written already
  }
  showText(typed_, pos);
}

// Shown without telling the date box: it would put back the last date the moment the
// caret leaves a part that makes no date yet (day 31 of a February shown before).
void DateBox::showText(const QString& text, int cursor) {
  QLineEdit* edit = lineEdit();
  const QSignalBlocker quiet(edit);
  edit->setText(text);
  edit->setCursorPosition(cursor);
  edit->update();
}

void DateBox::finishTyping() {
  typing_ = false;
  const QString text = typed_;
  const QDate typed = QDate::fromString(text, kFormat);
  if (typed.isValid() && typed >= minimumDate() && typed <= maximumDate()) {
    showText(typed.toString(kFormat), kLength);
    setDate(typed);
    return;
  }
  showText(date().toString(kFormat), kLength);
  if (!onRefused) return;
  if (!typed.isValid())
    onRefused(QStringLiteral("Geçersiz tarih: %1 (gün.ay.yıl, örneğin 31.03.2005).").arg(text));
  else
    onRefused(QStringLiteral("Tarih %1 ile %2 arasında olmalı: %3.")
                  .arg(minimumDate().toString(kFormat), maximumDate().toString(kFormat), text));
}

}  // namespace zelvo::history
