#pragma once
// One HTTP GET with the rules every rate fetch follows: our own User-Agent
// ("Zelvo/1.07b+"), the system's proxy settings, redirects followed (at most five, each
// to a new http(s) address, never from https to http), a deadline on the whole fetch (a timer that aborts it: the
// transfer timeout of QNetworkRequest only measures inactivity), and a body cap
// (kMaxAnswerBytes: the fetch is aborted as soon as more arrives or is announced).
//
// The fetch runs on the event loop of the calling thread and reports once, through the
// callback, from that loop. Destroying the HttpFetch aborts a running fetch without
// calling back.

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QList>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "update/http_client.h"  // kUpdateDeadline, kUserAgent
#include "update/update_answer.h"

class QNetworkReply;

namespace zelvo {

class HttpFetch {
 public:
  HttpFetch();
  ~HttpFetch();
  HttpFetch(const HttpFetch&) = delete;
  HttpFetch& operator=(const HttpFetch&) = delete;

  // Starts fetching `address`; false (and nothing started) while a fetch runs.
  bool start(const std::string& address, std::chrono::milliseconds deadline,
             std::function<void(FetchedAnswer)> done);
  bool running() const { return !reply_.isNull(); }

 private:
  bool collect();  // false when the body would pass the cap
  void finish();
  void abortWith(TransferEnd end);

  QNetworkAccessManager manager_;
  QTimer deadline_;
  QPointer<QNetworkReply> reply_;
  std::string body_;
  QList<QUrl> asked_;  // the address and every redirect followed so far
  std::optional<TransferEnd> abortedWith_;
  std::function<void(FetchedAnswer)> done_;
};

}  // namespace zelvo
