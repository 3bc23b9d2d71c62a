/*
 * Keeps the books of a fetch run and can carry out a whole run on blocking threads. RangeRecord
 * turns the end of each day into changes of the cache and the counters, and returns an empty
 * string to go on or the text that stops the run. fetchRange feeds it from a few workers that
 * share a queue, a count and the first failure under one mutex; transfers and judging happen
 * outside the lock, recording inside. Digest lines gather in memory until finish hands them over.
 */
#include "history/range_fetch.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <thread>

#include "history/bulletin_digest_xml.h"
#include "history/cached_series.h"
#include "rates/ascii.h"
#include "rates/cp1254.h"
#include "update/feed_address.h"

namespace zelvo::history {
namespace {

std::string dayName(const Date& day) { return dottedText(day); }

// Why a day's transfer gave no answer to judge (UTF-8), after "<day>: ". The answers
// (any status) and the ends the run treats apart (the cap, the deadline) are not here.
std::string transferFailureText(const std::string& host, const FetchedAnswer& answer) {
  switch (answer.end) {
    case TransferEnd::HostNotFound:
      return host + " ile bağlantı kurulamadı (sunucu bulunamadı)";
    case TransferEnd::InsecureChannel:
      return host + " ile güvenli bağlantı kurulamadı (sunucunun sertifikası doğrulanamadı)";
    case TransferEnd::BrokenOff:
      return host + " ile bağlantı yanıt tamamlanmadan kesildi";
    case TransferEnd::InsecureRedirect:
      return host + " güvenli bağlantıdan güvensiz bir adrese yönlendirdi; izlenmedi";
    case TransferEnd::RedirectLoop:
      return host + " bir yönlendirme döngüsüne girdi; izlenmedi";
    case TransferEnd::TooManyRedirects:
      return host + " " + std::to_string(kMaxRedirects) + "'ten fazla kez yönlendirdi; izlenmedi";
    case TransferEnd::RedirectElsewhere:
      // The scheme is whatever the redirect named, so only its first 16 bytes go into the message.
      return host + " http ya da https olmayan bir adrese (" + answer.redirectScheme.substr(0, 16) +
             ":) yönlendirdi; izlenmedi";
    case TransferEnd::RedirectNowhere:
      return host + " geçerli bir adres vermeden yönlendirdi; izlenmedi";
    case TransferEnd::NoHttpLibrary:
      return kNoHttpLibraryText;
    default:  // NoConnection, and a cancel, which a run reports as cancelled instead
      return host + " ile bağlantı kurulamadı";
  }
}

}  // namespace

// The two main counts are always given, the others only when above zero. noBulletinForNow is part
// of noBulletin, hence the brackets: adding it to the sum would count those days twice.
std::string outcomeSummary(const FetchOutcome& outcome) {
  std::string text = "Getirilen: " + std::to_string(outcome.stored) + " bülten, " +
                     std::to_string(outcome.noBulletin) + " bültensiz gün";
  if (outcome.noBulletinForNow > 0)
    text += " (" + std::to_string(outcome.noBulletinForNow) + " gün kesin değil; sonra yeniden sorulacak)";
  if (outcome.notBulletins > 0)
    text += ", " + std::to_string(outcome.notBulletins) + " gün bülten olmayan yanıt (saklanmadı)";
  if (outcome.otherDay > 0)
    text += ", " + std::to_string(outcome.otherDay) + " gün başka günün bülteni (saklanmadı)";
  return text;
}

// A set bulletinDate is the sign of a valid bulletin. The date is not compared with the day asked
// here; RangeRecord::judged does that and uses the digest line only when they agree.
Judgement judgeAnswer(const Date& day, const std::string& body) {
  Judgement judgement;
  const std::optional<Bulletin> bulletin = validBulletin(body, &judgement.whyNot);
  if (!bulletin) return judgement;
  judgement.bulletinDate = bulletin->date;
  judgement.digestLine = digestLine(day, fileKey(body), digestOf(*bulletin));
  return judgement;
}

std::string hostOfAddress(const std::string& address) {
  std::string_view rest = address;
  if (const std::size_t scheme = rest.find("://"); scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
  // The path is cut off before the search for '@', so an '@' in the path is not taken for the end
  // of user information. "u@Host:80" gives "host".
  rest = rest.substr(0, rest.find('/'));
  if (const std::size_t at = rest.rfind('@'); at != std::string_view::npos) rest.remove_prefix(at + 1);
  // A bracketed host contains colons itself, so it is taken up to the bracket and not to the first
  // colon: "[a:b]:80" gives "a:b".
  if (rest.starts_with('[')) return std::string(rest.substr(1, rest.find(']') - 1));
  return ascii::toLower(std::string(rest.substr(0, rest.find(':'))));
}

// The days may come in any order. For an empty list minmax_element returns the end, which must not
// be dereferenced, so nothing is removed then.
RangeRecord::RangeRecord(const std::filesystem::path& workingFolder, const std::vector<Date>& days,
                         const Date& today)
    : cache_(workingFolder), today_(today) {
  // What a killed run left half-written in the folders this run writes to goes first.
  if (const auto [first, last] = std::minmax_element(days.begin(), days.end()); first != days.end())
    cache_.removeLeftoverTemporaries(*first, *last);
}

std::string RangeRecord::transferEnded(const Date& day, const std::string& host, const FetchedAnswer& answer,
                                       int deadlineMs) {
  // The deadline and the size cap are handled before the general case, because transferFailureText
  // would report both as a failed connection. Past the status check only a 404 is left.
  if (answer.end == TransferEnd::DeadlinePassed) return deadlinePassed(day, host, false, deadlineMs);
  if (answer.end == TransferEnd::TooLarge) return dayName(day) + ": yanıt 1 MiB'tan büyük, bülten değil";
  if (answer.end != TransferEnd::Answered) return dayName(day) + ": " + transferFailureText(host, answer);
  if (answer.status != 404) return dayName(day) + ": sunucu " + std::to_string(answer.status) + " yanıtını verdi";
  ++outcome_.noBulletin;
  std::string ignored;  // refused for today: its bulletin may still come
  // A listed day's cached file is no bulletin of that day: the mark replaces it.
  if (day < today_) cache_.dropBulletin(day, &ignored);
  // The cache decides whether the mark is final, so the state is read back after marking instead
  // of being worked out here.
  cache_.markNoBulletin(day, today_, &ignored);
  // One 404 of a weekday (or of today) is no proof: the day is asked again later.
  if (cache_.states(day, day).front() != DayState::NoBulletin) ++outcome_.noBulletinForNow;
  return {};
}

// Only a failed write to the cache stops the run; an answer that is no bulletin, or one of another
// day, is counted and the run goes on.
std::string RangeRecord::judged(const Date& day, const std::string& body, const Judgement& judgement) {
  if (!judgement.bulletinDate) {
    ++outcome_.notBulletins;
  } else if (*judgement.bulletinDate != day) {
    ++outcome_.otherDay;
    // The count goes on past the cap: 12 such days give otherDay 12 and 10 notes.
    if (outcome_.otherDayNotes.size() < kMaxNotes)
      outcome_.otherDayNotes.push_back(dayName(day) + " için gelen bülten " + dayName(*judgement.bulletinDate) +
                                       " tarihli; saklanmadı");
  } else if (std::string whyNot; cache_.storeBulletin(day, body, &whyNot)) {
    ++outcome_.stored;
    // Added only after the file is stored, so no digest line is kept for a bulletin the cache
    // refused.
    digestLines_[day.year()].emplace_back(day, judgement.digestLine);
  } else {
    return dayName(day) + ": önbelleğe yazılamadı: " + cp1254ToUtf8(whyNot);
  }
  return {};
}

// Only words the message and changes no counter. Whole seconds are shown: 15500 ms reads as 15.
std::string RangeRecord::deadlinePassed(const Date& day, const std::string& host, bool judging, int deadlineMs) {
  const std::string seconds = std::to_string(deadlineMs / 1000);
  return dayName(day) + ": " +
         (judging ? "yanıt " + seconds + " saniye içinde okunamadı" : host + " " + seconds + " saniye içinde yanıt vermedi");
}

FetchOutcome RangeRecord::finish(int total, int done, bool cancelled) {
  // One call for each year with stored bulletins, with all its lines together.
  for (const auto& [year, lines] : digestLines_) addDigestLines(cache_, lines);
  digestLines_.clear();
  FetchOutcome outcome = std::move(outcome_);
  outcome_ = {};
  // Days taken from the queue but ended by a cancel were never counted as done, so they are
  // included here.
  outcome.notAsked = total - done;
  outcome.cancelled = cancelled;
  return outcome;
}

FetchOutcome fetchRange(const std::filesystem::path& workingFolder, const std::string& base,
                        const std::vector<Date>& days, const Date& today, const RangeRun& run) {
  RangeRecord record(workingFolder, days, today);
  std::mutex mutex;  // guards everything below and the record
  std::deque<Date> queue(days.begin(), days.end());
  const int total = static_cast<int>(days.size());
  int done = 0;
  std::string failure;
  const int deadlineMs = static_cast<int>(run.deadline.count());
  const auto cancelled = [&] { return run.cancel != nullptr && run.cancel->load(); };

  const auto worker = [&] {
    for (;;) {
      Date day;
      {
        const std::lock_guard lock(mutex);
        // Tested under the same lock that takes the day, so no worker takes a new day once a
        // failure is recorded.
        if (queue.empty() || !failure.empty() || cancelled()) return;
        day = queue.front();
        queue.pop_front();
      }
      const std::string address = datedBulletinAddress(base, day);
      const std::string host = hostOfAddress(address);
      // Read before the transfer, so the check below measures transfer and judging together: with
      // a limit of 20 s, 15 s of transfer and 6 s of judging are too late.
      const auto started = std::chrono::steady_clock::now();
      FetchedAnswer answer = fetchHttp(address, run.deadline, run.cancel);
      if (answer.end == TransferEnd::Cancelled || cancelled()) return;  // the day stays unknown
      std::string dayFailure;
      if (!needsJudging(answer)) {
        const std::lock_guard lock(mutex);
        dayFailure = record.transferEnded(day, host, answer, deadlineMs);
      } else {
        // Outside the lock, so one worker's judging does not hold up the other. The judge must
        // therefore bear being called from two threads at once.
        const Judgement judgement = run.judge(day, answer.body);
        const std::lock_guard lock(mutex);
        // The deadline covers the judging too: an answer read too late is not kept.
        if (std::chrono::steady_clock::now() - started > run.deadline)
          dayFailure = record.deadlinePassed(day, host, true, deadlineMs);
        else
          dayFailure = record.judged(day, answer.body, judgement);
      }
      // The locks above ended with their blocks; the mutex is not recursive, so holding one of
      // them here would deadlock. onProgress runs under this lock, which keeps its calls one at a
      // time, but a slow handler holds up the other worker.
      const std::lock_guard lock(mutex);
      ++done;
      if (run.onProgress) run.onProgress(done, total);
      if (!dayFailure.empty()) {
        // The other worker may still fail on the day it has in flight; the first reason is the one
        // reported.
        if (failure.empty()) failure = dayFailure;
        queue.clear();
      }
    }
  };
  std::vector<std::thread> workers;
  // A single day gets one thread and an empty list none, in which case finish still returns an
  // outcome.
  for (int i = 0; i < std::min(kParallelFetches, total); ++i) workers.emplace_back(worker);
  for (std::thread& thread : workers) thread.join();
  // Read once after the join, so that the cancelled flag and the choice to leave out the failure
  // agree even if the flag changes now.
  const bool wasCancelled = cancelled();
  FetchOutcome outcome = record.finish(total, done, wasCancelled);
  if (!wasCancelled) outcome.failure = failure;
  return outcome;
}

}  // namespace zelvo::history
