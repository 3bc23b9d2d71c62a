/*
 * Picks, one step per call, the bulletin that stands for a day, and words the Turkish messages
 * about it. nextWalkStep keeps nothing between calls and starts again at `asked` each time. What a
 * fetch brought must therefore reach it through the cache or through knownEmpty and unknown, or it
 * answers with the same Fetch again.
 */
#include "history/dated_walk.h"

#include <algorithm>
#include <vector>

namespace zelvo::history {

std::string datedDayProblem(const Date& day, const Date& today) {
  if (day > today) return dottedText(day) + " ileri bir tarih; en son " + dottedText(today) + " seçilebilir.";
  if (day < kFirstBulletinDay)
    return dottedText(day) + " için bülten yok: T.C.M.B'nin ilk bülteni " + dottedText(kFirstBulletinDay) +
           " tarihli.";
  return {};
}

std::string walkedBackNote(const Date& asked, const Date& used) {
  return dottedText(asked) + " için bülten yok; " + dottedText(used) + " bülteni kullanıldı.";
}

std::string provisionalNote(const std::vector<Date>& days) {
  if (days.empty()) return {};
  std::string list;
  for (const Date& day : days) list += (list.empty() ? "" : ", ") + dottedText(day);
  return "Not: " + list + " için bülten yok sayıldı (T.C.M.B bir kez 404 verdi); sonraki bir gün yeniden sorulacak.";
}

std::string bulletinName(const Date& day, const std::string& number) {
  std::string name = dottedText(day) + " bülteni";
  if (!number.empty()) name += " (Bülten " + number + ")";
  return name;
}

WalkStep nextWalkStep(const BulletinCache& cache, const Date& asked, const std::set<Date>& knownEmpty,
                      const std::set<Date>& unknown, std::optional<Date> askMarksAgainOn) {
  const int last = dayNumber(asked);
  // With the limit of 10 a full walk covers eleven days, `asked` included. Near the start it is
  // cut: 5 January 1996 gives only the four days back to 2 January.
  const int first = std::max(last - kMaxWalkBackDays, dayNumber(kFirstBulletinDay));
  // Only a day before the first bulletin gets here. Passing it as its own `today` rules out the
  // future-day text.
  if (first > last) return {WalkStep::Kind::NoneFound, asked, datedDayProblem(asked, asked), {}};
  const std::vector<DayState> states = cache.states(dateOfDayNumber(first), asked);
  std::vector<Date> forNow;
  for (int n = last; n >= first; --n) {
    const Date day = dateOfDayNumber(n);
    // Checked before the cache and `unknown`, so a day in this set is passed over whatever they
    // say, and it is not listed in forNow.
    if (knownEmpty.contains(day)) continue;
    DayState state = unknown.contains(day) ? DayState::Unknown : states[static_cast<std::size_t>(n - first)];
    if (state == DayState::NoBulletinForNow) {
      // A mark found due falls through to the Fetch below and stays out of forNow.
      if (askMarksAgainOn && cache.markDueAgain(day, *askMarksAgainOn)) state = DayState::Unknown;
      else forNow.push_back(day);
    }
    if (state == DayState::Bulletin) return {WalkStep::Kind::Read, day, {}, std::move(forNow)};
    if (state == DayState::Unknown) return {WalkStep::Kind::Fetch, day, {}, std::move(forNow)};
  }
  const std::string failure =
      first == dayNumber(kFirstBulletinDay)
          ? dottedText(asked) + " ile " + dottedText(kFirstBulletinDay) + " arasında bülten yok."
          : dottedText(asked) + " ve önceki " + std::to_string(kMaxWalkBackDays) + " günde bülten yok.";
  return {WalkStep::Kind::NoneFound, asked, failure, std::move(forNow)};
}

}  // namespace zelvo::history
