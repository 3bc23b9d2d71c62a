#pragma once
// The two settings of every calculation, each chosen in a small dialog of radio buttons:
// the rate kind ("İşlem Baz") and the result currency ("Sonuç Kuru"). The main window
// keeps one object of each for the whole run, so m_choice remembers the last confirmed
// (or, from the main window's combos, synchronised) choice between openings.

#include "platform/dialog.h"

namespace zelvo {

// Dialog 133: the four rate kinds, RateType order.
class CRateTypeDlg : public platform::Dialog {
 public:
  CRateTypeDlg();

  // Position of the chosen radio button: checked when the dialog opens (none if out of
  // range), read back on "Tamam" (-1 if none is checked); "İptal", Escape and the close
  // box leave it alone.
  int m_choice = 0;

 protected:
  // The focus starts on the checked button, where the arrow keys change the choice.
  bool OnInitDialog() override;
};

// Dialog 134: the 19 result currencies, TRL first, each with its flag.
class CResultCurrencyDlg : public platform::Dialog {
 public:
  CResultCurrencyDlg();

  // Result-currency index (0 = TRL, n = Currency n - 1), exchanged as in CRateTypeDlg.
  int m_choice = 0;

 protected:
  bool OnInitDialog() override;
};

}  // namespace zelvo
