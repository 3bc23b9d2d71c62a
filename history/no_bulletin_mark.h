#pragma once
// The "no bulletin" mark of one day (Geçmiş/YYYY/YYYYMMDD.yok) and when it is final.
//
// A 404 is no proof that a day has no bulletin: a mirror that is behind, a page moved
// for a while, a bank server that answers 404 before it answers 200. So only a Saturday
// or a Sunday is final at the first 404. A weekday's first 404 makes the mark
// provisional: the day counts as having no bulletin for the run that heard it and for
// every run of the same day, and an online run on a later day asks again. A second 404,
// heard on a later day than the first, makes it final.
//
// The mark is a small text file of Zelvo's own, one line per fact (ASCII):
//   ilk 2026-09-21     the day (in Istanbul) of the first 404
//   kesin 2026-09-23   the day of the 404 that made the mark final
// An empty mark (as Zelvo wrote them before marks had content), or one whose text is
// not of this form, is read as a 404 of an unknown earlier day: final on a weekend,
// provisional and asked again at once on a weekday, and final at the next 404.

#include <optional>
#include <string>
#include <string_view>

#include "time/date.h"

namespace zelvo::history {

struct NoBulletinMark {
  std::optional<Date> first;  // nothing: not known (an empty mark)
  std::optional<Date> final;  // nothing: provisional (on a weekday)

  bool operator==(const NoBulletinMark&) const = default;
};

NoBulletinMark parseNoBulletinMark(std::string_view text);
std::string noBulletinMarkText(const NoBulletinMark& mark);

// Whether the weekday rule or a second 404 makes the mark of `day` final.
bool markIsFinal(const Date& day, const NoBulletinMark& mark);

// Whether an online run on `today` asks the bank again for `day`: a provisional mark
// whose first 404 came on an earlier day, or on a day not known.
bool markDue(const Date& day, const NoBulletinMark& mark, const Date& today);

// The mark of `day` after a 404 heard on `today`, `before` the mark already there.
NoBulletinMark markAfterNotFound(const Date& day, const std::optional<NoBulletinMark>& before, const Date& today);

}  // namespace zelvo::history
