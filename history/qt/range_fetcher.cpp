#include "history/qt/range_fetcher.h"

#include <QFutureWatcher>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "history/bulletin_digest_xml.h"
#include "history/cached_series.h"
#include "rates/cp1254.h"
#include "update/feed_address.h"

namespace zelvo::history {
namespace {

std::string dayName(const Date& day) { return dottedText(day); }

// Whether a transfer ended before the whole answer: the connection closed or broke
// after the head, or fewer bytes came than the head announced.
bool brokenOff(const QNetworkReply& reply, int status, qsizetype received) {
  if (reply.error() == QNetworkReply::RemoteHostClosedError) return true;
  if (status / 100 == 2 && reply.error() != QNetworkReply::NoError) return true;
  const QVariant announced = reply.header(QNetworkRequest::ContentLengthHeader);
  const QByteArray encoding = reply.rawHeader("Content-Encoding").trimmed().toLower();
  // A compressed body is announced by its compressed length: only a plain one compares.
  return status == 200 && announced.isValid() && (encoding.isEmpty() || encoding == "identity") &&
         received < announced.toLongLong();
}

}  // namespace

struct RangeFetcher::Job {
  Date day;
  std::string host;
  QPointer<QNetworkReply> reply;
  QPointer<QTimer> deadline;
  std::string body;
  bool tooLarge = false;
  bool judging = false;
  bool over = false;  // the day is done: late signals of its reply or judging are ignored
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
    : QObject(parent), cache_(workingFolder), network_(new QNetworkAccessManager(this)) {
  network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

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
  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kUserAgent));
  job->host = request.url().host().toStdString();
  job->reply = network_->get(request);
  jobs_.push_back(job);
  const std::weak_ptr<Job> weak = job;

  // The deadline covers the whole day: the transfer and the judging of the answer.
  job->deadline = new QTimer(this);
  job->deadline->setSingleShot(true);
  connect(job->deadline, &QTimer::timeout, this, [this, weak] {
    if (const std::shared_ptr<Job> alive = weak.lock()) deadlinePassed(alive);
  });
  job->deadline->start(m_deadlineMs);
  QNetworkReply* reply = job->reply;
  connect(reply, &QNetworkReply::downloadProgress, this, [weak](qint64 received, qint64) {
    const std::shared_ptr<Job> alive = weak.lock();
    if (alive && received > kMaxBodyBytes && !alive->tooLarge && alive->reply) {
      alive->tooLarge = true;
      alive->reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this, weak] {
    if (const std::shared_ptr<Job> alive = weak.lock()) transferEnded(alive);
  });
}

void RangeFetcher::transferEnded(const std::shared_ptr<Job>& job) {
  QNetworkReply* reply = job->reply;
  if (reply == nullptr) return;
  reply->deleteLater();
  if (job->over || !running_) return;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  const QByteArray body = reply->readAll();
  const std::string day = dayName(job->day);
  if (job->tooLarge) {
    dayDone(job, day + ": yanıt 1 MiB'tan büyük, bülten değil");
  } else if (brokenOff(*reply, status, body.size())) {
    dayDone(job, day + ": " + job->host + " ile bağlantı yanıt tamamlanmadan kesildi");
  } else if (status == 404) {
    ++outcome_.noBulletin;
    std::string ignored;  // refused for today: its bulletin may still come
    // A listed day's cached file is no bulletin of that day: the mark replaces it.
    if (job->day < today_) cache_.dropBulletin(job->day, &ignored);
    cache_.markNoBulletin(job->day, today_, &ignored);
    // One 404 of a weekday (or of today) is no proof: the day is asked again later.
    if (cache_.states(job->day, job->day).front() != DayState::NoBulletin) ++outcome_.noBulletinForNow;
    dayDone(job, {});
  } else if (reply->error() != QNetworkReply::NoError && status == 0) {
    dayDone(job, day + ": " + job->host + " ile bağlantı kurulamadı (" +
                     reply->errorString().toStdString() + ")");
  } else if (status != 200) {
    dayDone(job, day + ": sunucu " + std::to_string(status) + " yanıtını verdi");
  } else {
    job->judging = true;
    job->body.assign(body.constData(), static_cast<std::size_t>(body.size()));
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
  if (QNetworkReply* reply = job->reply) {
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
  }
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
    if (QNetworkReply* reply = job->reply) {  // an aborted answer is never looked at
      reply->disconnect(this);
      reply->abort();
      reply->deleteLater();
    }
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
