#include "update/bulletin_recency.h"

#include <string>

#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/page_parser.h"
#include "rates/startup_load.h"

namespace zelvo {
namespace {

int dayNumber(const CalendarDate& d) { return d.year * 10000 + d.month * 100 + d.day; }

// "27/08/2004", as parsePageDates gives the page date.
std::optional<CalendarDate> slashDate(const std::string& text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 3, 6}, lengths[3] = {2, 2, 4};
  for (int p = 0; p < 3; ++p)
    for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (text[i] - '0');
    }
  const CalendarDate date{parts[0], parts[1], parts[2]};
  if (!isCalendarDate(date)) return std::nullopt;
  return date;
}

Message refused(const UpdateTarget& target, const CalendarDate& bulletinDay, const std::string& whyUtf8) {
  return {target.host + utf8ToCp1254(" adresinden gelen bülten ") + dottedDate(bulletinDay) +
              utf8ToCp1254(" tarihli; " + whyUtf8 + ".\nKurlar değiştirilmedi."),
          utf8ToCp1254("Uyarı"), MessageIcon::Warning};
}

}  // namespace

std::optional<CalendarDate> storedPageDay(const std::filesystem::path& folder) {
  const std::optional<std::string> page = readFileBytes(folder / kStoredPageFile);
  if (!page) return std::nullopt;
  RateSet dates;
  parsePageDates(*page, dates);
  return slashDate(dates.pageDate);
}

CalendarDate nextDay(const CalendarDate& day) {
  CalendarDate next{day.day + 1, day.month, day.year};
  if (isCalendarDate(next)) return next;
  next = {1, day.month + 1, day.year};
  if (next.month > 12) next = {1, 1, day.year + 1};
  return next;
}

bool isBefore(const CalendarDate& a, const CalendarDate& b) { return dayNumber(a) < dayNumber(b); }

std::optional<Message> outOfDateBulletin(const UpdateTarget& target, const CalendarDate& bulletinDay,
                                         const std::optional<CalendarDate>& storedDay,
                                         const CalendarDate& istanbulToday) {
  if (isBefore(nextDay(istanbulToday), bulletinDay))
    return refused(target, bulletinDay,
                   "bu gün daha gelmedi (İstanbul'da bugün " + cp1254ToUtf8(dottedDate(istanbulToday)) + ")");
  // A stored page dated after tomorrow came from a bulletin that should never have been
  // taken; it sets no bound, so that the right bulletin can replace it.
  if (storedDay && !isBefore(nextDay(istanbulToday), *storedDay) && isBefore(bulletinDay, *storedDay))
    return refused(target, bulletinDay,
                   "saklı kurların bülteninden (" + cp1254ToUtf8(dottedDate(*storedDay)) + ") eski");
  return std::nullopt;
}

}  // namespace zelvo
