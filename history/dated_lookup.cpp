#include "history/dated_lookup.h"

#include "history/bulletin_cache.h"
#include "history/cached_bulletin.h"
#include "history/dated_walk.h"
#include "rates/cp1254.h"
#include "update/bulletin_rates.h"

namespace zelvo::history {

DatedLookup lookUpDatedRates(const std::filesystem::path& workingFolder, const Date& asked, bool mayFetch,
                             const std::set<Date>& knownEmpty, std::set<Date>& unknown,
                             std::set<Date>& refetched) {
  const BulletinCache cache(workingFolder);
  for (;;) {
    const WalkStep step = nextWalkStep(cache, asked, knownEmpty, unknown);
    if (step.kind == WalkStep::Kind::NoneFound) return {std::nullopt, std::nullopt, step.failure};
    if (step.kind == WalkStep::Kind::Fetch) {
      if (mayFetch) return {std::nullopt, step.day, {}};
      return {std::nullopt, std::nullopt,
              dottedText(step.day) + " için önbellekte bülten yok; --offline ile ağa çıkılmadı."};
    }
    std::string whyNot;
    std::optional<Bulletin> bulletin = readCachedBulletin(cache.bulletinPath(step.day), &whyNot);
    if (bulletin && Date{bulletin->year, bulletin->month, bulletin->day} != step.day) {
      whyNot = utf8ToCp1254("bülten " + dottedDate(bulletinDate(*bulletin)) + " tarihli");
      bulletin.reset();
    }
    if (bulletin) {
      DatedRates found{bulletinRates(*bulletin), asked, step.day, {}};
      if (step.day != asked) found.note = walkedBackNote(asked, step.day);
      return {std::move(found), std::nullopt, {}};
    }
    // A damaged file is fetched anew once; offline, or after that, it is an error.
    if (!mayFetch || refetched.contains(step.day))
      return {std::nullopt, std::nullopt,
              "önbellekteki " + compactText(step.day) + ".xml bülten olarak okunamadı: " + cp1254ToUtf8(whyNot)};
    refetched.insert(step.day);
    unknown.insert(step.day);
  }
}

}  // namespace zelvo::history
