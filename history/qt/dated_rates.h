#pragma once
// The rates of a chosen day with the fetch of what the bulletin cache lacks, on the event
// loop for the window: the steps of history/dated_fetch.h (which the command line runs
// blocking), with the days fetched by the window's RangeFetcher. Nothing but the cache
// is ever written: kur.raw, kur.xml, sonuc.ini and the rates in use stay as they are.

#include <QObject>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "time/date.h"
#include "history/dated_lookup.h"
#include "history/qt/range_fetcher.h"
#include "rates/rate_set.h"

namespace zelvo::history {

// The whole job: the cache first, then one day at a time from the bank (through the
// history's RangeFetcher, which checks and stores each answer) until a bulletin stands
// for the day. Reports once, from the event loop.
class DatedRatesLoader : public QObject {
 public:
  struct Outcome {
    std::optional<DatedRates> rates;
    std::string failure;  // UTF-8, when there are no rates
  };

  explicit DatedRatesLoader(std::filesystem::path workingFolder, QObject* parent = nullptr);

  // Each fetched day ends after this many milliseconds.
  int m_deadlineMs = static_cast<int>(kUpdateDeadline.count());

  // Starts looking for `asked`'s rates; `base` is the bank's address (feedBase), or
  // nothing to stay off the network. False, and nothing started, while a run goes on.
  bool start(const Date& asked, std::optional<std::string> base, const Date& today,
             std::function<void(const Outcome&)> done);
  bool running() const { return running_; }

 private:
  void step();
  void fetched(const Date& day, const FetchOutcome& outcome);
  void finish(Outcome outcome);

  std::filesystem::path folder_;
  RangeFetcher fetcher_;
  Date asked_, today_;
  std::optional<std::string> base_;
  std::set<Date> knownEmpty_, unknown_, refetched_;
  std::function<void(const Outcome&)> done_;
  bool running_ = false;
};

}  // namespace zelvo::history
