#include "update/qt/http_fetch.h"

#include <QMetaObject>
#include <QThread>

#include <utility>

namespace zelvo {

HttpFetch::HttpFetch() = default;

// The worker is joined, not detached. A cancelled fetchHttp returns within its watch
// interval (50 ms; an unfinished name lookup is left to finish on its own), so the wait
// is short; in return no thread outlives the object: none can run on into the exit of
// the process or the unloading of the window module, nor post to a receiver that is
// going away. After the join the receiver's destruction drops an answer posted but not
// yet delivered, so nothing is called back.
HttpFetch::~HttpFetch() {
  if (worker_.joinable()) {
    cancel_ = true;
    worker_.join();
  }
  receiver_.reset();
}

bool HttpFetch::start(const std::string& address, std::chrono::milliseconds deadline,
                      std::function<void(FetchedAnswer)> done) {
  if (running()) return false;
  // The receiver belongs to the calling thread; it is made anew only when another thread
  // starts a fetch, never while its own event is being delivered.
  if (!receiver_ || receiver_->thread() != QThread::currentThread()) receiver_ = std::make_unique<QObject>();
  cancel_ = false;
  done_ = std::move(done);
  QObject* receiver = receiver_.get();
  worker_ = std::thread([this, receiver, address, deadline] {
    FetchedAnswer answer = fetchHttp(address, deadline, &cancel_);
    QMetaObject::invokeMethod(
        receiver, [this, answer = std::move(answer)]() mutable { deliver(std::move(answer)); },
        Qt::QueuedConnection);
  });
  return true;
}

void HttpFetch::cancel() {
  if (running()) cancel_ = true;
}

void HttpFetch::deliver(FetchedAnswer answer) {
  worker_.join();  // it ended with the post
  // The callback may start the next fetch or destroy this object: call it last.
  const std::function<void(FetchedAnswer)> done = std::move(done_);
  done_ = nullptr;
  if (done) done(std::move(answer));
}

}  // namespace zelvo
