#pragma once
// Fetches the bank's dated bulletins for a list of days into the bulletin cache: at most
// two requests at a time, each ended by a deadline, each answer checked before the cache
// keeps it. A 404 is remembered as "no bulletin" for past days (never for today, whose
// bulletin comes at 15:30): final for a weekend, provisional for a weekday until a
// second 404 on a later day (history/no_bulletin_mark.h). Temporary files a killed run
// left in the year folders of the listed days are removed first. A cancelled or stopped run keeps what it fetched; the days
// it did not finish stay unknown and the next run asks for them again.
//
// The deadline covers the whole of a day's work: the transfer and the judging of the
// answer, which runs on a worker thread so that the deadline can end it. A stored
// bulletin's digest line is made from that one reading (history/cache_digest.h), so a
// fetched day is never read again to build the series.
//
// A run stops (after the requests in flight) at the first answer that says nothing about
// the day itself: no connection, a connection broken off before the whole answer (a
// body shorter than its Content-Length is never kept), the deadline, a status other
// than 200 and 404, an oversized body. A 200 that is not a bulletin, or the bulletin of
// another day ("05.01.2026 için gelen bülten 08.10.2020 tarihli; saklanmadı"), is
// counted for that day, not kept, and the run goes on. Nothing outside the cache is
// ever written.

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
#include "update/qt/http_fetch.h"

namespace zelvo::history {

struct FetchOutcome {
  int stored = 0;        // bulletins now in the cache
  int noBulletin = 0;    // 404 answers (remembered for past days)
  int noBulletinForNow = 0;  // of those, the days not final yet (a weekday's first 404, today)
  int notBulletins = 0;  // 200 answers that were not bulletins: not kept
  int otherDay = 0;      // bulletins of another day than the one asked: not kept
  std::vector<std::string> otherDayNotes;  // the first few of those, as said above (UTF-8)
  int notAsked = 0;      // days left when the run was cancelled or stopped
  bool cancelled = false;
  std::string failure;   // why the run stopped (UTF-8), empty when it did not
};

// "Getirilen: 4 bülten, 2 bültensiz gün (1 gün kesin değil; sonra yeniden sorulacak), 1 gün
// başka günün bülteni (saklanmadı)" (UTF-8).
std::string outcomeSummary(const FetchOutcome& outcome);

// The check an answer of status 200 passes: the bulletin's date and its digest line
// when it is one, else why not (code page 1254). Runs on a worker thread.
struct Judgement {
  std::optional<Date> bulletinDate;
  std::string digestLine;  // for the day asked
  std::string whyNot;
};
Judgement judgeAnswer(const Date& day, const std::string& body);

class RangeFetcher : public QObject {
 public:
  explicit RangeFetcher(const std::filesystem::path& workingFolder, QObject* parent = nullptr);
  ~RangeFetcher() override;

  // Each day ends after this many milliseconds: the update's deadline.
  int m_deadlineMs = static_cast<int>(kUpdateDeadline.count());
  // How an answer is judged; tests may slow it down.
  std::function<Judgement(const Date& day, const std::string& body)> m_judge = judgeAnswer;
  // At most this many requests at a time.
  static constexpr int kParallel = 2;
  // An answer larger than kMaxAnswerBytes (1 MiB, the fetch's cap) is not a bulletin.
  // otherDayNotes keeps at most this many.
  static constexpr std::size_t kMaxNotes = 10;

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

  BulletinCache cache_;
  std::string base_;
  Date today_;
  std::deque<Date> queue_;
  std::vector<std::shared_ptr<Job>> jobs_;  // the days in flight: transfer or judging
  std::map<int, std::vector<std::pair<Date, std::string>>> digestLines_;  // by year
  int total_ = 0;
  int done_ = 0;
  bool running_ = false;
  FetchOutcome outcome_;
};

}  // namespace zelvo::history
