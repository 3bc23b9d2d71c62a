/*
 * Walks the cache back from the asked day until a readable bulletin of the right date turns up, a
 * day has to be fetched, or the walk fails. It does no fetching itself: the caller fetches the
 * returned day, updates the sets and calls again. The same sets must be passed to each call of one
 * job, since refetched is what stops a file that stays damaged from being asked for without end.
 */
#include "history/dated_lookup.h"

#include "history/bulletin_cache.h"
#include "history/cached_bulletin.h"
#include "history/dated_walk.h"
#include "rates/cp1254.h"
#include "update/bulletin_rates.h"

namespace zelvo::history {

namespace {

std::string withNote(std::string text, const std::vector<Date>& forNow) {
  if (forNow.empty()) return text;
  return (text.empty() ? "" : text + "\n") + provisionalNote(forNow);
}

}  // namespace

DatedLookup lookUpDatedRates(const std::filesystem::path& workingFolder, const Date& asked,
                             const std::optional<Date>& fetchOn,
                             const std::set<Date>& knownEmpty, std::set<Date>& unknown,
                             std::set<Date>& refetched) {
  const BulletinCache cache(workingFolder);
  const bool mayFetch = fetchOn.has_value();
  for (;;) {
    const WalkStep step = nextWalkStep(cache, asked, knownEmpty, unknown, fetchOn);
    if (step.kind == WalkStep::Kind::NoneFound) return {std::nullopt, std::nullopt, withNote(step.failure, step.forNow)};
    if (step.kind == WalkStep::Kind::Fetch) {
      if (mayFetch) return {std::nullopt, step.day, {}};
      return {std::nullopt, std::nullopt,
              withNote(dottedText(step.day) + " için önbellekte bülten yok; --offline ile ağa çıkılmadı.",
                       step.forNow)};
    }
    std::string whyNot;
    std::optional<Bulletin> bulletin = readCachedBulletin(cache.bulletinPath(step.day), &whyNot);
    // A file holding another day's bulletin is treated like a damaged one, so its rates are not
    // passed off as this day's.
    if (bulletin && bulletin->date != step.day) {
      // Put into cp1254 because whyNot is converted from cp1254 to UTF-8 in the message below,
      // whichever step filled it.
      whyNot = utf8ToCp1254("bülten " + dottedText(bulletin->date) + " tarihli");
      bulletin.reset();
    }
    if (bulletin) {
      DatedRates found{bulletinRates(*bulletin), {}};
      found.rates.source = RateSource::bulletinOf(asked, step.day);
      if (step.day != asked) found.note = withNote(walkedBackNote(asked, step.day), step.forNow);
      return {std::move(found), std::nullopt, {}};
    }
    // A damaged file is fetched anew once; offline, or after that, it is an error.
    if (!mayFetch || refetched.contains(step.day))
      return {std::nullopt, std::nullopt,
              "önbellekteki " + compactText(step.day) + ".xml bülten olarak okunamadı: " + cp1254ToUtf8(whyNot)};
    // Loops instead of returning, so that the walk itself, now finding the day unknown, decides
    // what comes next.
    refetched.insert(step.day);
    unknown.insert(step.day);
  }
}

}  // namespace zelvo::history
