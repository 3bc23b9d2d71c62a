#pragma once
// The about box, the help text and the terms of use.

#include "platform/dialog.h"

namespace zelvo {

class CAboutDlg : public platform::Dialog {
 public:
  CAboutDlg();

 protected:
  bool OnInitDialog() override;
};

class CHelpDlg : public platform::Dialog {
 public:
  CHelpDlg();

 protected:
  bool OnInitDialog() override;
};

// Records the answer in the terms acceptance value ("Kabul": 1 accepted, 0 refused)
// when one of its two buttons is pressed; the close box and Escape record nothing.
class CTermsDlg : public platform::Dialog {
 public:
  CTermsDlg();

  // 1 accepted, -1 refused, 0 closed without an answer.
  int m_answer = 0;

 protected:
  bool OnInitDialog() override;

 private:
  void answer(int value);
};

// Whether the stored terms acceptance value says "accepted". When the value's store can
// be neither opened nor created the check is skipped, which counts as accepted.
bool termsAccepted();

}  // namespace zelvo
