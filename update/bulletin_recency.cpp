/*
 * Decides by day alone whether a fetched bulletin may replace the stored page, and words the
 * refusal. storedPageDay gets the stored day by running the page's date parser on a set used for
 * nothing else; outOfDateBulletin reads no file and no clock, so its caller passes in both that
 * day and today's.
 */
#include "update/bulletin_recency.h"

#include <string>

#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/page_parser.h"
#include "rates/startup_load.h"

namespace zelvo {
namespace {

// "27/08/2004", as parsePageDates gives the page date.
std::optional<Date> slashDate(const std::string& text) {
  if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
  int parts[3] = {0, 0, 0};
  const std::size_t starts[3] = {0, 3, 6}, lengths[3] = {2, 2, 4};
  for (int p = 0; p < 3; ++p)
    for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
      if (text[i] < '0' || text[i] > '9') return std::nullopt;
      parts[p] = parts[p] * 10 + (text[i] - '0');
    }
  // The parts stand in page order, so they are turned round here: "27/08/2004" is passed as 2004,
  // 8, 27.
  return calendarDate(parts[2], parts[1], parts[0]);
}

Message refused(const UpdateTarget& target, const Date& bulletinDay, const std::string& whyUtf8) {
  return {target.host + utf8ToCp1254(" adresinden gelen bülten ") + dottedText(bulletinDay) +
              utf8ToCp1254(" tarihli; " + whyUtf8 + ".\nKurlar değiştirilmedi."),
          utf8ToCp1254("Uyarı"), MessageIcon::Warning};
}

}  // namespace

std::optional<Date> storedPageDay(const std::filesystem::path& folder) {
  const std::optional<std::string> page = readFileBytes(folder / kStoredPageFile);
  if (!page) return std::nullopt;
  RateSet dates;
  parsePageDates(*page, dates);
  return slashDate(dates.pageDate);
}

std::optional<Message> outOfDateBulletin(const UpdateTarget& target, const Date& bulletinDay,
                                         const std::optional<Date>& storedDay, const Date& istanbulToday) {
  const Date tomorrow = addDays(istanbulToday, 1);
  // With 10 May as today, a bulletin of 11 May passes this test and one of 12 May is refused.
  if (tomorrow < bulletinDay)
    return refused(target, bulletinDay,
                   "bu gün daha gelmedi (İstanbul'da bugün " + cp1254ToUtf8(dottedText(istanbulToday)) + ")");
  // A stored page dated after tomorrow came from a bulletin that should never have been
  // taken; it sets no bound, so that the right bulletin can replace it.
  if (storedDay && !(tomorrow < *storedDay) && bulletinDay < *storedDay)
    return refused(target, bulletinDay,
                   "saklı kurların bülteninden (" + cp1254ToUtf8(dottedText(*storedDay)) + ") eski");
  // Also reached when the bulletin has the stored page's own day, so the same day can be taken
  // again.
  return std::nullopt;
}

}  // namespace zelvo
