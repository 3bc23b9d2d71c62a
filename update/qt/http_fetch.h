#pragma once
// One HTTP GET for code on a Qt event loop: update/http_client.h's fetchHttp (every rule
// of a rate fetch: User-Agent, proxies, TLS, redirects, the body cap, the deadline) run
// on a worker thread, its answer handed back to the event loop of the thread that
// called start(). The window never waits for the network.
//
// The callback is called once per fetch, from that event loop; within it running() is
// false, so it may start the next fetch or destroy this object. cancel() ends a running
// fetch within a moment with TransferEnd::Cancelled (the callback is still called).
// Destroying the HttpFetch aborts a running fetch without calling back.

#include <QObject>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "update/http_client.h"  // fetchHttp, kUpdateDeadline, kUserAgent
#include "update/update_answer.h"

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
  bool running() const { return worker_.joinable(); }
  // Ends a running fetch as TransferEnd::Cancelled; nothing when none runs.
  void cancel();

 private:
  void deliver(FetchedAnswer answer);

  // The worker's answer is posted to this object, so it arrives on the event loop of
  // the thread that called start(); a destroyed receiver drops what was posted to it.
  std::unique_ptr<QObject> receiver_;
  // Read by the worker; it never outlives this object (see the destructor).
  std::atomic<bool> cancel_{false};
  std::thread worker_;
  std::function<void(FetchedAnswer)> done_;
};

}  // namespace zelvo
