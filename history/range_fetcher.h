#pragma once
// Fetches the bank's dated bulletins for a list of days into the bulletin cache: at most
// two requests at a time, each ended by a deadline, each answer checked before the cache
// keeps it. A 404 is remembered as "no bulletin" for past days (never for today, whose
// bulletin comes at 15:30). A cancelled or stopped run keeps what it fetched; the days
// it did not finish stay unknown and the next run asks for them again.
//
// A run stops (after the requests in flight) at the first answer that says nothing about
// the day itself: no connection, the deadline, a status other than 200 and 404, an
// oversized body. A 200 that is not a bulletin is counted for that day and the run goes
// on. Nothing outside the cache is ever written.

#include <QObject>
#include <QPointer>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "history/bulletin_cache.h"
#include "update/http_fetch.h"

class QNetworkAccessManager;
class QNetworkReply;

namespace zelvo::history {

struct FetchOutcome {
  int stored = 0;        // bulletins now in the cache
  int noBulletin = 0;    // 404 answers (remembered for past days)
  int notBulletins = 0;  // 200 answers that were not bulletins: not kept
  int notAsked = 0;      // days left when the run was cancelled or stopped
  bool cancelled = false;
  std::string failure;   // why the run stopped (UTF-8), empty when it did not
};

class RangeFetcher : public QObject {
 public:
  explicit RangeFetcher(const std::filesystem::path& workingFolder, QObject* parent = nullptr);
  ~RangeFetcher() override;

  // Each request ends after this many milliseconds: the update's deadline.
  int m_deadlineMs = static_cast<int>(kUpdateDeadline.count());
  // At most this many requests at a time.
  static constexpr int kParallel = 2;
  // An answer larger than this is not a bulletin.
  static constexpr qint64 kMaxBodyBytes = qint64{1} << 20;

  // Called after every finished day, and once at the end of a run.
  std::function<void(int done, int total)> onProgress;
  std::function<void(const FetchOutcome&)> onFinished;

  // Starts fetching `days` from `base` (an address such as "https://www.tcmb.gov.tr",
  // see update/feed_address.h). False, and nothing started, while a run is going on.
  bool start(const std::string& base, std::vector<Date> days, const Date& today);
  // Aborts the requests in flight and ends the run at once (onFinished is called).
  void cancel();
  bool running() const { return running_; }

 private:
  void startNext();
  void finishReply(QNetworkReply* reply, const Date& day, bool timedOut, bool tooLarge);
  void stop(const std::string& failure);
  void endIfDone();

  BulletinCache cache_;
  QNetworkAccessManager* network_;
  std::string base_;
  Date today_;
  std::deque<Date> queue_;
  std::vector<QPointer<QNetworkReply>> inFlight_;
  int total_ = 0;
  int done_ = 0;
  bool running_ = false;
  FetchOutcome outcome_;
};

}  // namespace zelvo::history
