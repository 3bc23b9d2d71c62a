/*
 * Runs one rate update at a time on the event loop: start settles the target and fixes the
 * deadline, the fetch hands its answer to finish, and report delivers the outcome and frees the
 * object for the next update.
 */
#include "update/qt/rate_update.h"

#include <QTimer>

#include <variant>

namespace zelvo {

bool RateUpdate::start(const UpdateRequest& request, std::function<void(const UpdateResult&)> done) {
  if (running_) return false;
  running_ = true;
  done_ = std::move(done);
  std::variant<UpdateTarget, Message> target = updateTarget(request.tcmbHost, request.feed, request.day);
  if (Message* failure = std::get_if<Message>(&target)) {
    // Reported from the event loop, as every other outcome is.
    QTimer::singleShot(0, &context_, [this, message = *failure] { report(failedUpdate(message)); });
    return true;
  }
  target_ = std::get<UpdateTarget>(std::move(target));
  deadline_ = std::chrono::steady_clock::now() + request.deadline;
  deadlineLength_ = request.deadline;
  fetch_.start(target_.address, request.deadline, [this](FetchedAnswer answer) { finish(answer); });
  return true;
}

void RateUpdate::finish(const FetchedAnswer& answer) {
  report(updateFromAnswer(folder_, target_, answer, deadline_, deadlineLength_, clock_));
}

void RateUpdate::report(UpdateResult result) {
  running_ = false;
  // With running_ cleared and the callback moved to a local, the callback may call start again:
  // the new done_ cannot overwrite the function being run.
  const std::function<void(const UpdateResult&)> done = std::move(done_);
  done_ = nullptr;
  if (done) done(result);
}

}  // namespace zelvo
