#pragma once
// The "Bülten" window: every currency of the rates in use (the 18, then the bulletin's
// further currencies) with flag, code, unit, Turkish name and the four kinds in the
// bank's column order, the rates' date and bulletin number above, columns sorted by a
// click on their header, and "CSV olarak kopyala"; when the stored bulletin cannot give
// its further currencies, a line under the heading says so. Non-modal: the main window keeps
// working and hands it every new set of rates.

#include <QWidget>

#include <string>

#include "rates/rate_set.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace zelvo {

class BulletinWindow : public QWidget {
 public:
  explicit BulletinWindow(QWidget* owner);

  // The open window among owner's children, or nullptr.
  static BulletinWindow* openIn(QWidget* owner);

  // Shows these rates (the window keeps the current sort order).
  void setRates(const RateSet& rates);

  // The table as CSV (UTF-8, LF line ends): a header line, then one line per row in the
  // order shown; values without thousands separators, "," between fields, names quoted.
  std::string csvText() const;

  QTableWidget* table() const { return table_; }
  QLabel* heading() const { return heading_; }
  // Why the bulletin's further currencies are missing (furtherMissingText); hidden when
  // nothing is missing.
  QLabel* missingNote() const { return missing_; }
  QPushButton* copyButton() const { return copy_; }

 private:
  QLabel* heading_;
  QLabel* missing_;
  QTableWidget* table_;
  QPushButton* copy_;
};

}  // namespace zelvo
