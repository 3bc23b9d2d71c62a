/*
 * Alternates between looking in the cache and fetching one day, until the lookup names no further
 * day or a fetch fails. step() either finishes or starts a fetch, and fetched() records the answer
 * in the date sets, which the next lookup reads. Each hand-over goes through the event loop, so
 * the stages do not nest.
 */
#include "history/qt/dated_rates.h"

#include <QTimer>

#include "history/dated_fetch.h"
#include "history/dated_walk.h"
#include "rates/cp1254.h"

namespace zelvo::history {

DatedRatesLoader::DatedRatesLoader(std::filesystem::path workingFolder, QObject* parent)
    : QObject(parent), folder_(std::move(workingFolder)), fetcher_(folder_, this) {}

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
  // Posted even for a refused day, so `done` is not called from inside start().
  QTimer::singleShot(0, this, [this] {
    if (const std::string problem = datedDayProblem(asked_, today_); !problem.empty())
      finish({std::nullopt, problem});
    else
      step();
  });
  return true;
}

void DatedRatesLoader::step() {
  // Without a base no fetch day is passed; dereferencing base_ below relies on the lookup then
  // naming none.
  const std::optional<Date> fetchOn = base_ ? std::optional<Date>(today_) : std::nullopt;
  DatedLookup lookup = lookUpDatedRates(folder_, asked_, fetchOn, knownEmpty_, unknown_, refetched_);
  if (!lookup.fetch) {
    finish({std::move(lookup.found), std::move(lookup.failure)});
    return;
  }
  const Date day = *lookup.fetch;
  fetcher_.m_deadlineMs = m_deadlineMs;
  fetcher_.onProgress = nullptr;
  fetcher_.onFinished = [this, day](const FetchOutcome& outcome) {
    // The fetcher is still unwinding its run: the next step waits for the event loop.
    QTimer::singleShot(0, this, [this, day, outcome] { fetched(day, outcome); });
  };
  fetcher_.start(*base_, {day}, today_);
}

void DatedRatesLoader::fetched(const Date& day, const FetchOutcome& outcome) {
  if (std::string failure = datedDayFetched(day, outcome, knownEmpty_, unknown_); !failure.empty())
    return finish({std::nullopt, std::move(failure)});
  step();
}

void DatedRatesLoader::finish(Outcome outcome) {
  running_ = false;
  // Moved out with running_ already false, so the callback may call start() again.
  const std::function<void(const Outcome&)> done = std::move(done_);
  done_ = nullptr;
  if (done) done(outcome);
}

}  // namespace zelvo::history
