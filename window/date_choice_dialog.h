#pragma once
// "Tarihten": the choice of a day whose bulletin becomes the rates in use. A calendar
// in Turkish (months and weekdays in Turkish, weeks from Monday, Saturdays and Sundays
// marked), from the bank's first bulletin to today; Enter or "Tamam" takes the day
// shown selected.

#include "time/date.h"
#include "platform/dialog.h"

class QCalendarWidget;

namespace zelvo {

class CDateChoiceDlg : public platform::Dialog {
 public:
  CDateChoiceDlg();

  Date m_choice;  // selected at opening; the day chosen after "Tamam"
  Date m_latest;  // the last day that can be chosen: today

  // The calendar while the dialog is open, else nullptr.
  QCalendarWidget* calendar() const;

 protected:
  bool OnInitDialog() override;
  void OnOK() override;
  QWidget* CreateCustomControl(const platform::ControlTemplate& control, QWidget* parent) override;
};

}  // namespace zelvo
