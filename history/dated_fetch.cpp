/*
 * Gets a chosen day's rates by alternating between a look into the cache and a fetch of the one
 * day that look asks for. The sets of known-empty, unknown and refetched days live for the whole
 * job and carry what each fetch taught into the next lookup. The loop ends with rates, or with the
 * first failure of a lookup or a fetch.
 */
#include "history/dated_fetch.h"

#include "history/dated_walk.h"

namespace zelvo::history {

std::string datedDayFetched(const Date& day, const FetchOutcome& outcome, std::set<Date>& knownEmpty,
                            std::set<Date>& unknown) {
  if (!outcome.failure.empty()) return "bülten getirilemedi: " + outcome.failure;
  if (outcome.otherDay > 0)
    return outcome.otherDayNotes.empty() ? dottedText(day) + " için başka günün bülteni geldi"
                                         : outcome.otherDayNotes.front();
  if (outcome.notBulletins > 0) return dottedText(day) + " için gelen yanıt bülten değil; saklanmadı.";
  // A day without a bulletin is not a failure: it is remembered as empty and the walk goes on. An
  // outcome that stored nothing and explains nothing must end the walk.
  if (outcome.noBulletin > 0) knownEmpty.insert(day);
  else if (outcome.stored == 0) return dottedText(day) + " bülteni getirilemedi.";
  unknown.erase(day);
  return {};
}

DatedOutcome fetchDatedRates(const std::filesystem::path& workingFolder, const Date& asked,
                             const std::optional<std::string>& base, const Date& today,
                             std::chrono::milliseconds deadline) {
  if (const std::string problem = datedDayProblem(asked, today); !problem.empty()) return {std::nullopt, problem};
  std::set<Date> knownEmpty, unknown, refetched;
  // Without a base the lookup gets no fetch day and so returns no day to fetch, which is why base
  // can be dereferenced below.
  const std::optional<Date> fetchOn = base ? std::optional<Date>(today) : std::nullopt;
  for (;;) {
    DatedLookup lookup = lookUpDatedRates(workingFolder, asked, fetchOn, knownEmpty, unknown, refetched);
    if (!lookup.fetch) return {std::move(lookup.found), std::move(lookup.failure)};
    const Date day = *lookup.fetch;
    RangeRun run;
    run.deadline = deadline;
    const FetchOutcome outcome = fetchRange(workingFolder, *base, {day}, today, run);
    if (std::string failure = datedDayFetched(day, outcome, knownEmpty, unknown); !failure.empty())
      return {std::nullopt, std::move(failure)};
  }
}

}  // namespace zelvo::history
