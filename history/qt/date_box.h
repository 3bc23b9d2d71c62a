#pragma once
// A date box for the rate history's range that takes a date typed whole in Turkish form
// (gün.ay.yıl: 31.03.2005, or 1.3.2005) as typed. The keys write over the shown date digit
// by digit, and nothing is taken until the whole date is there: Qt's own date box reads
// each part as it is typed, trims the day to the month shown at that moment and checks the
// range on half a date, so 31.03.2005 typed over a February date became 28.03.2005. A
// date that does not exist, or lies outside the range, is refused and the box shows its
// last date again. The arrows, the wheel and the calendar work as in any date box.

#include <QDateEdit>

#include <functional>

namespace zelvo::history {

class DateBox : public QDateEdit {
 public:
  DateBox(QDate date, QWidget* parent);

  // Told why a typed date was refused (a Turkish sentence with the typed text).
  std::function<void(const QString& why)> onRefused;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  QValidator::State validate(QString& input, int& pos) const override;

 private:
  void typeDigit(QChar digit);
  void typeSeparator();
  void showText(const QString& text, int cursor);
  void finishTyping();

  bool typing_ = false;
  QString typed_;
};

}  // namespace zelvo::history
