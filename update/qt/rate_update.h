#pragma once
// One rate update for the window's "&Güncelle" and its timer, on the event loop: the
// update of update/update_run.h (which `zelvo update` runs blocking), with the fetch on
// a worker thread (update/qt/http_fetch.h) so that the window keeps answering.
//
// It reports once through its callback. One update runs at a time; a failed one has
// changed nothing and reports the one message to show.

#include <QObject>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rates/message_sink.h"
#include "rates/rate_set.h"
#include "update/feed_address.h"
#include "update/bulletin.h"
#include "update/qt/http_fetch.h"
#include "update/update_run.h"

namespace zelvo {

class RateUpdate {
 public:
  // `clock` decides which day it is in Istanbul, the latest day a bulletin may carry
  // (update/bulletin_recency.h).
  RateUpdate(std::filesystem::path folder, Clock clock) : folder_(std::move(folder)), clock_(std::move(clock)) {}

  // Starts an update; false (and nothing started) while one runs.
  bool start(const UpdateRequest& request, std::function<void(const UpdateResult&)> done);
  bool running() const { return running_; }
  // Stops the fetch of a running update: it ends with the message "Güncelleme iptal
  // edildi." and changes nothing. Once the answer is in, the update runs to its end.
  void cancel() { fetch_.cancel(); }

 private:
  void finish(const FetchedAnswer& answer);
  void report(UpdateResult result);

  std::filesystem::path folder_;
  Clock clock_;
  HttpFetch fetch_;
  QObject context_;  // deferred reports die with this object
  bool running_ = false;
  UpdateTarget target_;
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::milliseconds deadlineLength_{0};
  std::function<void(const UpdateResult&)> done_;
};

}  // namespace zelvo
