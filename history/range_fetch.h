#pragma once
// The fetch of the bank's dated bulletins for a list of days into the bulletin cache,
// without Qt: what every fetch of the rate history does with an answer, and a blocking
// run on Zelvo's one HTTP client (update/http_client.h) for the command line.
//
// At most two requests at a time, each ended by a deadline, each answer checked before
// the cache keeps it. A 404 is remembered as "no bulletin" for past days (never for
// today, whose bulletin comes at 15:30): final for a weekend, provisional for a weekday
// until a second 404 on a later day (history/no_bulletin_mark.h). Temporary files a
// killed run left in the year folders of the listed days are removed first. A cancelled
// or stopped run keeps what it fetched; the days it did not finish stay unknown and the
// next run asks for them again.
//
// The deadline covers the whole of a day's work: the transfer and the judging of the
// answer. A stored bulletin's digest line is made from that one reading
// (history/cache_digest.h), so a fetched day is never read again to build the series.
//
// A run stops (after the requests in flight) at the first answer that says nothing about
// the day itself: no connection, a connection broken off before the whole answer (a
// body shorter than its Content-Length is never kept), the deadline, a status other
// than 200 and 404, an oversized body. A 200 that is not a bulletin, or the bulletin of
// another day ("05.01.2026 için gelen bülten 08.10.2020 tarihli; saklanmadı"), is
// counted for that day, not kept, and the run goes on. Nothing outside the cache is
// ever written.
//
// The window's history/qt/range_fetcher.h keeps the same run on the event loop and
// leaves everything but the transport and its timers to RangeRecord.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "history/bulletin_cache.h"
#include "update/http_client.h"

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
// when it is one, else why not (code page 1254). Runs off the event loop.
struct Judgement {
  std::optional<Date> bulletinDate;
  std::string digestLine;  // for the day asked
  std::string whyNot;
};
Judgement judgeAnswer(const Date& day, const std::string& body);
using Judge = std::function<Judgement(const Date& day, const std::string& body)>;

// At most this many requests at a time.
inline constexpr int kParallelFetches = 2;

// Whether the answer has a body to judge (a 200): the rest is recorded as it ends.
inline bool needsJudging(const FetchedAnswer& answer) {
  return answer.end == TransferEnd::Answered && answer.status == 200;
}

// The bookkeeping of one run, whatever carries its requests: what each day's end does
// to the cache and to the outcome. Each method returns why the run stops (UTF-8), or
// empty when it goes on. Not thread-safe: one caller at a time.
class RangeRecord {
 public:
  // otherDayNotes keeps at most this many.
  static constexpr std::size_t kMaxNotes = 10;

  // Starts a run over `days` (leftover temporaries in their years are removed).
  RangeRecord(const std::filesystem::path& workingFolder, const std::vector<Date>& days, const Date& today);

  // A day's transfer ended without a body to judge (!needsJudging(answer)); `host` names
  // the server in messages, `deadlineMs` the day's deadline.
  std::string transferEnded(const Date& day, const std::string& host, const FetchedAnswer& answer, int deadlineMs);
  // A day's 200 answer, judged.
  std::string judged(const Date& day, const std::string& body, const Judgement& judgement);
  // A day whose deadline passed, during the transfer or while `judging` its answer.
  std::string deadlinePassed(const Date& day, const std::string& host, bool judging, int deadlineMs);

  // Ends the run: the digest lines of what was stored are written, and the outcome
  // (notAsked = total - done) returned.
  FetchOutcome finish(int total, int done, bool cancelled);

 private:
  BulletinCache cache_;
  Date today_;
  std::map<int, std::vector<std::pair<Date, std::string>>> digestLines_;  // by year
  FetchOutcome outcome_;
};

// The host a day's address names, for the messages.
std::string hostOfAddress(const std::string& address);

// The whole run, blocking, on fetchHttp: `days` from `base` (an address such as
// "https://www.tcmb.gov.tr", update/feed_address.h), kParallelFetches at a time, each
// day ended after `deadline`. Every day listed is one to fetch anew: a cached file of a
// listed day is taken to be no bulletin of that day (daysToFetch lists such days), so a
// bulletin replaces it and a 404 of a past day replaces it by the mark. `onProgress`
// (done, total) is called after every finished day, one call at a time, from the
// worker threads. Once `*cancel` becomes true the transfers end and the run reports
// cancelled.
struct RangeRun {
  std::chrono::milliseconds deadline = kUpdateDeadline;
  Judge judge = judgeAnswer;
  std::function<void(int done, int total)> onProgress;
  const std::atomic<bool>* cancel = nullptr;
};
FetchOutcome fetchRange(const std::filesystem::path& workingFolder, const std::string& base,
                        const std::vector<Date>& days, const Date& today, const RangeRun& run = {});

}  // namespace zelvo::history
