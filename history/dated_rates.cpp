/*
 * Finds a chosen day's rates on the Qt event loop, without blocking the caller. start clears the
 * walk's memory and queues the first step; step looks into the cache and either finishes or starts
 * a fetch of one day; fetched judges the answer and steps again. One job runs at a time, and its
 * end goes through finish, which hands the outcome to the callback.
 */
#include "history/dated_rates.h"

#include <QTimer>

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
    // A bulletin dated another day than its file counts as unreadable, and its reason is put into
    // cp1254 to suit the conversion in the message below.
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
    // refetched outlasts the fetch while unknown is cleared by it, so a file still unreadable
    // afterwards becomes an error instead of another fetch.
    refetched.insert(step.day);
    unknown.insert(step.day);
  }
}

// fetcher_ is given folder_ because the parameter has been moved from by then; this needs folder_
// declared before fetcher_ in the class.
DatedRatesLoader::DatedRatesLoader(std::filesystem::path workingFolder, QObject* parent)
    : QObject(parent), folder_(std::move(workingFolder)), fetcher_(folder_, this) {}

// Returns false and leaves the running job alone when there is one; the new callback is then
// dropped uncalled.
bool DatedRatesLoader::start(const Date& asked, std::optional<std::string> base, const Date& today,
                             std::function<void(const Outcome&)> done) {
  if (running_) return false;
  running_ = true;
  asked_ = asked;
  today_ = today;
  base_ = std::move(base);
  knownEmpty_.clear();
  unknown_.clear();
  refetched_.clear();
  done_ = std::move(done);
  // Even a bad date is reported from the event loop, so done is not called before start has
  // returned. With this as the context object, the call is dropped if the loader is destroyed
  // first.
  QTimer::singleShot(0, this, [this] {
    if (const std::string problem = datedDayProblem(asked_, today_); !problem.empty())
      finish({std::nullopt, problem});
    else
      step();
  });
  return true;
}

void DatedRatesLoader::step() {
  DatedLookup lookup = lookUpDatedRates(folder_, asked_, base_.has_value(), knownEmpty_, unknown_, refetched_);
  if (!lookup.fetch) {
    finish({std::move(lookup.found), std::move(lookup.failure)});
    return;
  }
  const Date day = *lookup.fetch;
  fetcher_.m_deadlineMs = m_deadlineMs;
  fetcher_.onProgress = nullptr;
  // day and outcome are captured by value, since the reference passed in may not outlive this
  // call.
  fetcher_.onFinished = [this, day](const FetchOutcome& outcome) {
    // The fetcher is still unwinding its run: the next step waits for the event loop.
    QTimer::singleShot(0, this, [this, day, outcome] { fetched(day, outcome); });
  };
  // base_ holds a value here, because the lookup returns a day to fetch only when it was told it
  // may fetch.
  fetcher_.start(*base_, {day}, today_);
}

// Ends the job on a failed or unusable answer. A stored bulletin or a day known to have none takes
// the day out of unknown_ and lets the walk go on.
void DatedRatesLoader::fetched(const Date& day, const FetchOutcome& outcome) {
  if (!outcome.failure.empty()) return finish({std::nullopt, "bülten getirilemedi: " + outcome.failure});
  if (outcome.otherDay > 0)
    return finish({std::nullopt, outcome.otherDayNotes.empty() ? dottedText(day) + " için başka günün bülteni geldi"
                                                               : outcome.otherDayNotes.front()});
  if (outcome.notBulletins > 0)
    return finish({std::nullopt, dottedText(day) + " için gelen yanıt bülten değil; saklanmadı."});
  if (outcome.noBulletin > 0) knownEmpty_.insert(day);
  else if (outcome.stored == 0) return finish({std::nullopt, dottedText(day) + " bülteni getirilemedi."});
  unknown_.erase(day);
  step();
}

// The state is reset and the callback moved out before it is called, so it may start the next job
// at once without being refused or overwriting the function that is running.
void DatedRatesLoader::finish(Outcome outcome) {
  running_ = false;
  const std::function<void(const Outcome&)> done = std::move(done_);
  done_ = nullptr;
  if (done) done(outcome);
}

}  // namespace zelvo::history
