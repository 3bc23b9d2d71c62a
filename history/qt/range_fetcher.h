#pragma once
// The fetch of a range of days into the bulletin cache on the event loop, for the
// window: history/range_fetch.h says what a run does and holds its bookkeeping
// (RangeRecord); this class adds only the transport (HttpFetch, two at a time), the
// deadline timers and the judging on a worker thread, so that the event loop never waits.

#include <QObject>
#include <QPointer>

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "history/bulletin_cache.h"
#include "history/range_fetch.h"
#include "update/qt/http_fetch.h"

namespace zelvo::history {

class RangeFetcher : public QObject {
 public:
  explicit RangeFetcher(const std::filesystem::path& workingFolder, QObject* parent = nullptr);
  ~RangeFetcher() override;

  // Each day ends after this many milliseconds: the update's deadline.
  int m_deadlineMs = static_cast<int>(kUpdateDeadline.count());
  // How an answer is judged; tests may slow it down.
  std::function<Judgement(const Date& day, const std::string& body)> m_judge = judgeAnswer;
  // At most this many requests at a time.
  static constexpr int kParallel = kParallelFetches;
  // otherDayNotes keeps at most this many.
  static constexpr std::size_t kMaxNotes = RangeRecord::kMaxNotes;

  // Called after every finished day, and once at the end of a run.
  std::function<void(int done, int total)> onProgress;
  std::function<void(const FetchOutcome&)> onFinished;

  // Starts fetching `days` from `base` (an address such as "https://www.tcmb.gov.tr",
  // see update/feed_address.h). Every day listed is one to fetch anew: a cached file of
  // a listed day is taken to be no bulletin of that day (daysToFetch lists such days),
  // so a bulletin replaces it and a 404 of a past day replaces it by the mark. False, and
  // nothing started, while a run is going on.
  bool start(const std::string& base, std::vector<Date> days, const Date& today);
  // Aborts the requests in flight and ends the run at once (onFinished is called).
  void cancel();
  bool running() const { return running_; }

 private:
  struct Job;
  void startNext();
  void transferEnded(const std::shared_ptr<Job>& job, FetchedAnswer answer);
  void judged(const std::shared_ptr<Job>& job, const Judgement& judgement);
  void deadlinePassed(const std::shared_ptr<Job>& job);
  void dayDone(const std::shared_ptr<Job>& job, const std::string& failure);
  void stop(const std::string& failure);
  void endIfDone();
  void finishRun();
  void abortAll();

  std::filesystem::path folder_;
  std::optional<RangeRecord> record_;
  std::string base_;
  Date today_;
  std::deque<Date> queue_;
  std::vector<std::shared_ptr<Job>> jobs_;  // the days in flight: transfer or judging
  int total_ = 0;
  int done_ = 0;
  bool running_ = false;
  bool cancelled_ = false;
  std::string failure_;
};

}  // namespace zelvo::history
