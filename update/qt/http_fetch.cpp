#include "update/qt/http_fetch.h"

#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

namespace zelvo {
namespace {

// The scheme of a Location header ("ftp" of "FTP://host/x"), lower case; empty when it
// names none. Only the characters a scheme may hold, so the text is safe in a message.
std::string schemeOf(const QByteArray& location) {
  const qsizetype colon = location.indexOf(':');
  if (colon <= 0 || colon > 32) return {};
  std::string scheme;
  for (const char c : location.left(colon)) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && (scheme.empty() || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) return {};
    scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  }
  return scheme;
}

// Why a redirect was not followed, from the error Qt gives and the Location it was given.
TransferEnd endOfRefusedRedirect(QNetworkReply::NetworkError error, const QByteArray& location,
                                 std::string* scheme) {
  if (error == QNetworkReply::TooManyRedirectsError) return TransferEnd::TooManyRedirects;
  *scheme = schemeOf(location.trimmed());
  const bool elsewhere = !scheme->empty() && *scheme != "http" && *scheme != "https";
  if (elsewhere && QUrl(QString::fromLatin1(location.trimmed())).isValid()) return TransferEnd::RedirectElsewhere;
  scheme->clear();
  return TransferEnd::RedirectNowhere;
}

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

TransferEnd endOfFailedTransfer(QNetworkReply::NetworkError error, int status) {
  switch (error) {
    case QNetworkReply::HostNotFoundError:
      return TransferEnd::HostNotFound;
    case QNetworkReply::SslHandshakeFailedError:
      return TransferEnd::InsecureChannel;
    case QNetworkReply::InsecureRedirectError:
      return TransferEnd::InsecureRedirect;
    default:
      break;
  }
  // An answer whose head arrived: a status outside 2xx is an answer like any other (Qt
  // reports it as an error too); a 2xx answer whose transfer failed broke off.
  if (status != 0) return status / 100 == 2 ? TransferEnd::BrokenOff : TransferEnd::Answered;
  return TransferEnd::NoConnection;
}

}  // namespace

HttpFetch::HttpFetch() {
  QNetworkProxyFactory::setUseSystemConfiguration(true);
  deadline_.setSingleShot(true);
  QObject::connect(&deadline_, &QTimer::timeout, &manager_,
                   [this] { abortWith(TransferEnd::DeadlinePassed); });
}

HttpFetch::~HttpFetch() {
  if (reply_) {
    QObject::disconnect(reply_, nullptr, &manager_, nullptr);
    reply_->abort();
    delete reply_;
  }
}

bool HttpFetch::start(const std::string& address, std::chrono::milliseconds deadline,
                      std::function<void(FetchedAnswer)> done) {
  if (running()) return false;
  QNetworkRequest request(QUrl(QString::fromStdString(address)));
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray(kUserAgent));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
  request.setMaximumRedirectsAllowed(kMaxRedirects);
  // A compressed body is held to kMaxAnswerBytes as it expands, in collect(). Qt's own
  // check of the expansion ratio would end such a body as a failed transfer instead,
  // before a byte of it arrives here.
  request.setDecompressedSafetyCheckThreshold(-1);
  body_.clear();
  abortedWith_.reset();
  done_ = std::move(done);
  asked_ = {request.url().adjusted(QUrl::NormalizePathSegments)};
  reply_ = manager_.get(request);
  // A loop is stopped at its first return rather than after kMaxRedirects round trips,
  // and named as one.
  QObject::connect(reply_, &QNetworkReply::redirected, &manager_, [this](const QUrl& to) {
    const QUrl next = to.adjusted(QUrl::NormalizePathSegments);
    if (asked_.contains(next)) abortWith(TransferEnd::RedirectLoop);
    asked_.append(next);
  });
  QObject::connect(reply_, &QNetworkReply::metaDataChanged, &manager_, [this] {
    const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toULongLong() > kMaxAnswerBytes) abortWith(TransferEnd::TooLarge);
  });
  QObject::connect(reply_, &QNetworkReply::readyRead, &manager_, [this] {
    if (!collect()) abortWith(TransferEnd::TooLarge);
  });
  QObject::connect(reply_, &QNetworkReply::finished, &manager_, [this] { finish(); });
  deadline_.start(deadline);
  return true;
}

bool HttpFetch::collect() {
  if (!reply_ || abortedWith_) return true;
  const QByteArray bytes = reply_->readAll();
  if (body_.size() + static_cast<std::size_t>(bytes.size()) > kMaxAnswerBytes) return false;
  body_.append(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  return true;
}

void HttpFetch::abortWith(TransferEnd end) {
  if (!reply_ || abortedWith_) return;
  abortedWith_ = end;
  reply_->abort();  // emits finished
}

void HttpFetch::finish() {
  if (!reply_) return;
  if (!collect()) abortedWith_ = TransferEnd::TooLarge;
  deadline_.stop();
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  reply->deleteLater();
  FetchedAnswer answer;
  answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  answer.deadline = std::chrono::milliseconds(deadline_.interval());
  if (abortedWith_)
    answer.end = *abortedWith_;
  else if ((reply->error() == QNetworkReply::TooManyRedirectsError ||
            reply->error() == QNetworkReply::ProtocolUnknownError) &&
           isRedirectStatus(answer.status))
    answer.end = endOfRefusedRedirect(reply->error(), reply->rawHeader("Location"), &answer.redirectScheme);
  else if (reply->error() != QNetworkReply::NoError)
    answer.end = endOfFailedTransfer(reply->error(), answer.status);
  else
    answer.end = TransferEnd::Answered;
  if (answer.end == TransferEnd::Answered) answer.body = std::move(body_);
  body_.clear();
  // The callback may start the next fetch or destroy this object: call it last.
  const std::function<void(FetchedAnswer)> done = std::move(done_);
  done_ = nullptr;
  if (done) done(std::move(answer));
}

}  // namespace zelvo
