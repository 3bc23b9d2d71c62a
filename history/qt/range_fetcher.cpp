/*
 * Runs a fetch of days on the event loop. Up to kParallel jobs are in flight; each goes from its
 * transfer to judging on a pool thread and back to the loop, where its end is recorded and the
 * next day leaves queue_. Whether the transfer, the judgement or the timer ends a day, the path
 * leads to dayDone, which marks the job over so that a later end is ignored. jobs_ owns the jobs
 * and the callbacks hold weak pointers. record_ lives from start to finishRun.
 */
#include "history/qt/range_fetcher.h"

#include <QFutureWatcher>
#include <QPromise>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <utility>

#include "update/feed_address.h"

namespace zelvo::history {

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

RangeFetcher::RangeFetcher(const std::filesystem::path& workingFolder, QObject* parent)
    : QObject(parent), folder_(workingFolder) {}

RangeFetcher::~RangeFetcher() {
  onProgress = nullptr;
  onFinished = nullptr;
  abortAll();
}

bool RangeFetcher::start(const std::string& base, std::vector<Date> days, const Date& today) {
  if (running_) return false;
  base_ = base;
  today_ = today;
  record_.emplace(folder_, days, today);
  queue_.assign(days.begin(), days.end());
  total_ = static_cast<int>(days.size());
  done_ = 0;
  cancelled_ = false;
  failure_.clear();
  running_ = true;
  if (queue_.empty()) {
    // Deferred to the event loop, so for an empty list onFinished is not called before start has
    // returned.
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
      datedBulletinAddress(base_, job->day);
  job->host = hostOfAddress(address);
  job->fetch = std::make_unique<HttpFetch>();
  jobs_.push_back(job);
  // Weak, because the job owns the fetch and the fetch holds this callback: a strong pointer would
  // make a cycle that keeps both alive.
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
  // The timer and the fetch run on the same limit and either may fire first; the second one finds
  // the job over and does nothing.
  if (answer.end == TransferEnd::DeadlinePassed) {
    deadlinePassed(job);
  } else if (!needsJudging(answer)) {
    dayDone(job, record_->transferEnded(job->day, job->host, answer, m_deadlineMs));
  } else {
    job->judging = true;
    // Kept in the job because judged stores these bytes in the cache once the worker has approved
    // them.
    job->body = std::move(answer.body);
    auto promise = std::make_shared<QPromise<Judgement>>();
    auto* watcher = new QFutureWatcher<Judgement>(this);
    const std::weak_ptr<Job> weak = job;
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, weak] {
      watcher->deleteLater();
      const std::shared_ptr<Job> alive = weak.lock();
      if (alive && !alive->over && running_) judged(alive, watcher->result());
    });
    // Set after the connect, so that a quick judgement cannot finish before anyone listens.
    watcher->setFuture(promise->future());
    // The task holds copies of the judge, the date and the body and touches neither the job nor
    // the fetcher, so it can run on after either is gone.
    QThreadPool::globalInstance()->start(
        [promise, judge = m_judge, date = job->day, bytes = job->body] {
          promise->start();
          promise->addResult(judge(date, bytes));
          promise->finish();
        });
  }
}

void RangeFetcher::judged(const std::shared_ptr<Job>& job, const Judgement& judgement) {
  dayDone(job, record_->judged(job->day, job->body, judgement));
}

void RangeFetcher::deadlinePassed(const std::shared_ptr<Job>& job) {
  if (job->over || !running_) return;
  const bool judging = job->judging;
  job->fetch.reset();  // aborts a transfer still running
  // The judging thread, if any, runs on; its answer is ignored.
  dayDone(job, record_->deadlinePassed(job->day, job->host, judging, m_deadlineMs));
}

void RangeFetcher::dayDone(const std::shared_ptr<Job>& job, const std::string& failure) {
  job->over = true;
  if (job->deadline) {
    job->deadline->stop();
    job->deadline->deleteLater();
  }
  // The reference must not be to the element in jobs_, which is erased here; the callers pass a
  // shared_ptr of their own that keeps the job alive to the end of this method.
  jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), job), jobs_.end());
  ++done_;
  // The handler may call cancel: running_ is then false, and startNext and endIfDone below return
  // at once.
  if (onProgress) onProgress(done_, total_);
  if (!failure.empty()) {
    stop(failure);
    return;
  }
  startNext();
  endIfDone();
}

void RangeFetcher::stop(const std::string& failure) {
  if (failure_.empty()) failure_ = failure;
  // Only days not yet started are dropped; those in flight still end and count. With 10 days, if
  // the third fails while the fourth is in flight, done_ reaches 4 and notAsked is 6.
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
  cancelled_ = true;
  queue_.clear();
  // Before finishRun, so that no day reports after onFinished. Aborted days are not added to done_
  // and so count as not asked.
  abortAll();
  finishRun();
}

void RangeFetcher::endIfDone() {
  if (running_ && jobs_.empty() && queue_.empty()) finishRun();
}

void RangeFetcher::finishRun() {
  running_ = false;
  FetchOutcome outcome = record_->finish(total_, done_, cancelled_);
  outcome.failure = failure_;
  // The record is closed and running_ is false before the handler is called, so the handler can
  // start the next run.
  record_.reset();
  if (onFinished) onFinished(outcome);
}

}  // namespace zelvo::history
