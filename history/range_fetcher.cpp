/*
 * Fetches a list of days with QNetworkAccessManager, handling replies, timers and the check of
 * each body on the event loop's thread. A reply stays in inFlight_ until finishReply turns its end
 * into a counter, a stored bulletin or a failure text and then starts the next day. A failure
 * empties the queue but lets the other replies end, while cancel aborts them at once. Both lead to
 * onFinished, called after running_ has become false.
 */
#include "history/range_fetcher.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>

#include "history/bulletin_digest_xml.h"
#include "rates/cp1254.h"
#include "update/feed_address.h"

namespace zelvo::history {
namespace {

constexpr const char* kUserAgent = "Zelvo/1.07b+";

std::string dayName(const Date& day) { return dottedText(day); }

}  // namespace

RangeFetcher::RangeFetcher(const std::filesystem::path& workingFolder, QObject* parent)
    : QObject(parent), cache_(workingFolder), network_(new QNetworkAccessManager(this)) {
  // Follows redirects, but not from https to http.
  network_->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

RangeFetcher::~RangeFetcher() {
  onProgress = nullptr;
  onFinished = nullptr;
  for (const QPointer<QNetworkReply>& reply : inFlight_)
    if (reply) {
      // abort emits finished at once, which would run finishReply on an object being destroyed;
      // the disconnect has to come first.
      reply->disconnect(this);
      reply->abort();
    }
}

bool RangeFetcher::start(const std::string& base, std::vector<Date> days, const Date& today) {
  if (running_) return false;
  base_ = base;
  today_ = today;
  queue_.assign(days.begin(), days.end());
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
  const Date day = queue_.front();
  queue_.pop_front();
  const std::string address =
      datedBulletinAddress(base_, CalendarDate{day.day, day.month, day.year});
  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(kUserAgent));
  QNetworkReply* reply = network_->get(request);
  inFlight_.emplace_back(reply);

  // The deadline covers the whole request, not only silence on the line.
  auto* deadline = new QTimer(reply);
  deadline->setSingleShot(true);
  // An aborted reply does not say why it was aborted, so these flags carry the reason to
  // finishReply. They are shared because the callbacks outlive this function.
  auto timedOut = std::make_shared<bool>(false);
  auto tooLarge = std::make_shared<bool>(false);
  connect(deadline, &QTimer::timeout, reply, [reply, timedOut] {
    *timedOut = true;
    reply->abort();
  });
  deadline->start(m_deadlineMs);
  // Counts the bytes as they arrive and ignores the announced total, so a missing or wrong length
  // does not matter. The flag keeps later progress signals from aborting again.
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply, tooLarge](qint64 received, qint64) {
    if (received > kMaxBodyBytes && !*tooLarge) {
      *tooLarge = true;
      reply->abort();
    }
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, day, timedOut, tooLarge] {
    finishReply(reply, day, *timedOut, *tooLarge);
  });
}

void RangeFetcher::finishReply(QNetworkReply* reply, const Date& day, bool timedOut, bool tooLarge) {
  // Not deleted directly, because this runs inside the reply's own finished signal.
  reply->deleteLater();
  inFlight_.erase(std::remove(inFlight_.begin(), inFlight_.end(), QPointer<QNetworkReply>(reply)),
                  inFlight_.end());
  if (!running_) return;  // cancelled: the day stays unknown
  const QString host = reply->url().host();
  // Without an HTTP answer the attribute is empty and toInt gives 0, which is how a failed
  // connection is told from an error status below.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  std::string failure;
  // The order matters. Both flags come first because a reply aborted halfway may already carry
  // status 200. The 404 comes before the test of error(), since Qt reports such a status as an
  // error too.
  if (timedOut) {
    failure = dayName(day) + ": " + host.toStdString() + " " +
              std::to_string(m_deadlineMs / 1000) + " saniye içinde yanıt vermedi";
  } else if (tooLarge) {
    failure = dayName(day) + ": yanıt 1 MiB'tan büyük, bülten değil";
  } else if (status == 404) {
    ++outcome_.noBulletin;
    std::string ignored;  // refused for today: its bulletin may still come
    cache_.markNoBulletin(day, today_, &ignored);
  } else if (reply->error() != QNetworkReply::NoError && status == 0) {
    failure = dayName(day) + ": " + host.toStdString() + " ile bağlantı kurulamadı (" +
              reply->errorString().toStdString() + ")";
  } else if (status != 200) {
    failure = dayName(day) + ": sunucu " + std::to_string(status) + " yanıtını verdi";
  } else {
    const QByteArray body = reply->readAll();
    std::string whyNot;
    if (!validBulletin(body, &whyNot)) {
      ++outcome_.notBulletins;
    } else if (cache_.storeBulletin(day, std::string_view(body.constData(), static_cast<std::size_t>(body.size())), &whyNot)) {
      ++outcome_.stored;
    } else {
      // The cache gives its reason in code page 1254, while failure texts are UTF-8.
      failure = dayName(day) + ": " + "önbelleğe yazılamadı: " + cp1254ToUtf8(whyNot);
    }
  }
  ++done_;
  if (onProgress) onProgress(done_, total_);
  if (!failure.empty()) {
    // No new day is started; the run ends when the last reply in flight has come through here.
    stop(failure);
    return;
  }
  startNext();
  endIfDone();
}

void RangeFetcher::stop(const std::string& failure) {
  // A second reply in flight may fail as well; the first reason is kept.
  if (outcome_.failure.empty()) outcome_.failure = failure;
  queue_.clear();
  endIfDone();
}

void RangeFetcher::cancel() {
  if (!running_) return;
  outcome_.cancelled = true;
  queue_.clear();
  running_ = false;
  // Moved to a local list, so the loop does not walk a member that a callback could change.
  const std::vector<QPointer<QNetworkReply>> replies = std::move(inFlight_);
  inFlight_.clear();
  for (const QPointer<QNetworkReply>& reply : replies)
    if (reply) {  // an aborted answer is never looked at: nothing of it is kept
      // Keeps finished from reaching finishReply, which would otherwise run inside this loop.
      // finishReply is also what schedules the deletion, so that is done here instead.
      reply->disconnect(this);
      reply->abort();
      reply->deleteLater();
    }
  outcome_.notAsked = total_ - done_;
  if (onFinished) onFinished(outcome_);
}

void RangeFetcher::endIfDone() {
  // Called after every day that ends, so it returns while replies are in flight or days are
  // queued, and also when a handler has already cancelled the run.
  if (!running_ || !inFlight_.empty() || !queue_.empty()) return;
  running_ = false;
  outcome_.notAsked = total_ - done_;
  if (onFinished) onFinished(outcome_);
}

}  // namespace zelvo::history
