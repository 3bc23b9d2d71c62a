#include "history/qt/range_fetcher.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "history/bulletin_digest_xml.h"
#include "history/cached_series.h"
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
      return host + " http ya da https olmayan bir adrese (" + answer.redirectScheme.substr(0, 16) +
             ":) yönlendirdi; izlenmedi";
    case TransferEnd::RedirectNowhere:
      return host + " geçerli bir adres vermeden yönlendirdi; izlenmedi";
    default:  // NoConnection, and a cancel, which the run never asks of a fetch
      return host + " ile bağlantı kurulamadı";
  }
}

}  // namespace

struct RangeFetcher::Job {
  Date day;
  std::string host;
  // Destroyed to abort the transfer: it never calls back after that.
  std::unique_ptr<HttpFetch> fetch;
  QPointer<QTimer> deadline;
  std::string body;
  bool judging = false;
  bool over = false;  // the day is done: late answers of its judging are ignored
};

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

Judgement judgeAnswer(const Date& day, const std::string& body) {
  Judgement judgement;
  const std::optional<Bulletin> bulletin = validBulletin(body, &judgement.whyNot);
  if (!bulletin) return judgement;
  judgement.bulletinDate = Date{bulletin->year, bulletin->month, bulletin->day};
  judgement.digestLine = digestLine(day, fileKey(body), digestOf(*bulletin));
  return judgement;
}

RangeFetcher::RangeFetcher(const std::filesystem::path& workingFolder, QObject* parent)
    : QObject(parent), cache_(workingFolder) {}

RangeFetcher::~RangeFetcher() {
  onProgress = nullptr;
  onFinished = nullptr;
  abortAll();
}

bool RangeFetcher::start(const std::string& base, std::vector<Date> days, const Date& today) {
  if (running_) return false;
  base_ = base;
  today_ = today;
  queue_.assign(days.begin(), days.end());
  // What a killed run left half-written in the folders this run writes to goes first.
  if (const auto [first, last] = std::minmax_element(days.begin(), days.end()); first != days.end())
    cache_.removeLeftoverTemporaries(*first, *last);
  total_ = static_cast<int>(days.size());
  done_ = 0;
  outcome_ = {};
  running_ = true;
  if (queue_.empty()) {
    QTimer::singleShot(0, this, [this] { endIfDone(); });
    return true;
  }
  for (int i = 0; i < kParallel; ++i) startNext();
  return true;
}

void RangeFetcher::startNext() {
  if (!running_ || queue_.empty()) return;
  auto job = std::make_shared<Job>();
  job->day = queue_.front();
  queue_.pop_front();
  const std::string address =
      datedBulletinAddress(base_, CalendarDate{job->day.day, job->day.month, job->day.year});
  job->host = QUrl(QString::fromStdString(address)).host().toStdString();
  job->fetch = std::make_unique<HttpFetch>();
  jobs_.push_back(job);
  const std::weak_ptr<Job> weak = job;

  // The deadline covers the whole day: the transfer and the judging of the answer. The
  // fetch has the same one, so a transfer ends by itself when the day's time is up.
  job->deadline = new QTimer(this);
  job->deadline->setSingleShot(true);
  connect(job->deadline, &QTimer::timeout, this, [this, weak] {
    if (const std::shared_ptr<Job> alive = weak.lock()) deadlinePassed(alive);
  });
  job->deadline->start(m_deadlineMs);
  job->fetch->start(address, std::chrono::milliseconds(m_deadlineMs), [this, weak](FetchedAnswer answer) {
    if (const std::shared_ptr<Job> alive = weak.lock()) transferEnded(alive, std::move(answer));
  });
}

void RangeFetcher::transferEnded(const std::shared_ptr<Job>& job, FetchedAnswer answer) {
  if (job->over || !running_) return;
  const std::string day = dayName(job->day);
  if (answer.end == TransferEnd::DeadlinePassed) {
    deadlinePassed(job);
  } else if (answer.end == TransferEnd::TooLarge) {
    dayDone(job, day + ": yanıt 1 MiB'tan büyük, bülten değil");
  } else if (answer.end != TransferEnd::Answered) {
    dayDone(job, day + ": " + transferFailureText(job->host, answer));
  } else if (answer.status == 404) {
    ++outcome_.noBulletin;
    std::string ignored;  // refused for today: its bulletin may still come
    // A listed day's cached file is no bulletin of that day: the mark replaces it.
    if (job->day < today_) cache_.dropBulletin(job->day, &ignored);
    cache_.markNoBulletin(job->day, today_, &ignored);
    // One 404 of a weekday (or of today) is no proof: the day is asked again later.
    if (cache_.states(job->day, job->day).front() != DayState::NoBulletin) ++outcome_.noBulletinForNow;
    dayDone(job, {});
  } else if (answer.status != 200) {
    dayDone(job, day + ": sunucu " + std::to_string(answer.status) + " yanıtını verdi");
  } else {
    job->judging = true;
    job->body = std::move(answer.body);
    auto promise = std::make_shared<QPromise<Judgement>>();
    auto* watcher = new QFutureWatcher<Judgement>(this);
    const std::weak_ptr<Job> weak = job;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, weak] {
      watcher->deleteLater();
      const std::shared_ptr<Job> alive = weak.lock();
      if (alive && !alive->over && running_) judged(alive, watcher->result());
    });
    watcher->setFuture(promise->future());
    QThreadPool::globalInstance()->start(
        [promise, judge = m_judge, date = job->day, bytes = job->body] {
          promise->start();
          promise->addResult(judge(date, bytes));
          promise->finish();
        });
  }
}

void RangeFetcher::judged(const std::shared_ptr<Job>& job, const Judgement& judgement) {
  std::string failure;
  if (!judgement.bulletinDate) {
    ++outcome_.notBulletins;
  } else if (*judgement.bulletinDate != job->day) {
    ++outcome_.otherDay;
    if (outcome_.otherDayNotes.size() < kMaxNotes)
      outcome_.otherDayNotes.push_back(dayName(job->day) + " için gelen bülten " +
                                       dayName(*judgement.bulletinDate) + " tarihli; saklanmadı");
  } else if (std::string whyNot; cache_.storeBulletin(job->day, job->body, &whyNot)) {
    ++outcome_.stored;
    digestLines_[job->day.year].emplace_back(job->day, judgement.digestLine);
  } else {
    failure = dayName(job->day) + ": önbelleğe yazılamadı: " + cp1254ToUtf8(whyNot);
  }
  dayDone(job, failure);
}

void RangeFetcher::deadlinePassed(const std::shared_ptr<Job>& job) {
  if (job->over || !running_) return;
  const std::string seconds = std::to_string(m_deadlineMs / 1000);
  const bool judging = job->judging;
  job->fetch.reset();  // aborts a transfer still running
  // The judging thread, if any, runs on; its answer is ignored.
  dayDone(job, dayName(job->day) + ": " +
                   (judging ? "yanıt " + seconds + " saniye içinde okunamadı"
                            : job->host + " " + seconds + " saniye içinde yanıt vermedi"));
}

void RangeFetcher::dayDone(const std::shared_ptr<Job>& job, const std::string& failure) {
  job->over = true;
  if (job->deadline) {
    job->deadline->stop();
    job->deadline->deleteLater();
  }
  jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), job), jobs_.end());
  ++done_;
  if (onProgress) onProgress(done_, total_);
  if (!failure.empty()) {
    stop(failure);
    return;
  }
  startNext();
  endIfDone();
}

void RangeFetcher::stop(const std::string& failure) {
  if (outcome_.failure.empty()) outcome_.failure = failure;
  queue_.clear();
  endIfDone();
}

void RangeFetcher::abortAll() {
  const std::vector<std::shared_ptr<Job>> jobs = std::move(jobs_);
  jobs_.clear();
  for (const std::shared_ptr<Job>& job : jobs) {
    job->over = true;
    if (job->deadline) {
      job->deadline->stop();
      job->deadline->deleteLater();
    }
    job->fetch.reset();  // an aborted transfer never calls back
  }
}

void RangeFetcher::cancel() {
  if (!running_) return;
  outcome_.cancelled = true;
  queue_.clear();
  abortAll();
  finishRun();
}

void RangeFetcher::endIfDone() {
  if (running_ && jobs_.empty() && queue_.empty()) finishRun();
}

void RangeFetcher::finishRun() {
  running_ = false;
  outcome_.notAsked = total_ - done_;
  for (const auto& [year, lines] : digestLines_) addDigestLines(cache_, lines);
  digestLines_.clear();
  if (onFinished) onFinished(outcome_);
}

}  // namespace zelvo::history
