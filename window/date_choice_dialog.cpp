/*
 * Lets the user pick a day from a calendar and hands it back in m_choice. The caller sets m_choice
 * and m_latest before the dialog opens; OnInitDialog turns them into the calendar's range and
 * selection, and OnOK writes the selected day back.
 */
#include "window/date_choice_dialog.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLocale>
#include <QTextCharFormat>

#include <algorithm>

#include "history/dated_walk.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"

namespace zelvo {
namespace {

QDate qDate(const Date& day) { return {day.year(), day.month(), day.day()}; }

}  // namespace

CDateChoiceDlg::CDateChoiceDlg() : platform::Dialog(dateChoiceDialogTemplate()) {}

QCalendarWidget* CDateChoiceDlg::calendar() const { return ControlAs<QCalendarWidget>(ids::kDateChoiceCalendar); }

QWidget* CDateChoiceDlg::CreateCustomControl(const platform::ControlTemplate&, QWidget* parent) {
  auto* calendar = new QCalendarWidget(parent);
  calendar->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
  calendar->setFirstDayOfWeek(Qt::Monday);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar->setGridVisible(true);
  // The bank publishes no bulletin on weekends: their days stand out in red.
  QTextCharFormat weekend = calendar->weekdayTextFormat(Qt::Saturday);
  // Starts from Saturday's existing format so that only the colour changes.
  weekend.setForeground(QColor(192, 0, 0));
  calendar->setWeekdayTextFormat(Qt::Saturday, weekend);
  calendar->setWeekdayTextFormat(Qt::Sunday, weekend);
  // A double click or Enter on a day chooses it.
  QObject::connect(calendar, &QCalendarWidget::activated, calendar, [this] { SendCommand(platform::kIdOk); });
  return calendar;
}

bool CDateChoiceDlg::OnInitDialog() {
  platform::Dialog::OnInitDialog();
  QCalendarWidget* widget = calendar();
  widget->setDateRange(qDate(history::kFirstBulletinDay), qDate(m_latest));
  // std::clamp needs m_latest to be no earlier than the first bulletin day. An m_choice outside
  // the range selects the nearer end.
  widget->setSelectedDate(qDate(std::clamp(m_choice, history::kFirstBulletinDay, m_latest)));
  widget->setFocus();
  return false;
}

void CDateChoiceDlg::OnOK() {
  // Read before the base class ends the dialog, since the calendar is available only while it is
  // open.
  const QDate chosen = calendar()->selectedDate();
  m_choice = {chosen.year(), chosen.month(), chosen.day()};
  platform::Dialog::OnOK();
}

}  // namespace zelvo
