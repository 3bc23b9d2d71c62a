#pragma once
// One rate update from start to end: the address from the settings, the fetch
// (update/qt/http_fetch.h), the checks of the answer (update/update_answer.h), the
// replacement of kur.raw and kur.xml and the load of the new rates
// (update/stored_update.h). The window's "&Güncelle" and `zelvo update` both run it.
//
// It runs on the event loop and reports once through its callback. One update runs at
// a time; a failed one has changed nothing and reports the one message to show.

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

namespace zelvo {

struct UpdateRequest {
  std::string tcmbHost;                // the setting; empty: the bank's own host
  Feed feed = Feed::Xml;
  std::optional<CalendarDate> day;     // that day's bulletin (XML feed only)
  // The whole update: the fetch and the reading of the answer.
  std::chrono::milliseconds deadline = kUpdateDeadline;
};

// The day it is in Istanbul at `now` (update/istanbul_time.h: Europe/Istanbul from the
// system's time zone data; +03:00, Turkey's time since 2016, when the data lack it),
// whatever the machine's own zone.
CalendarDate istanbulDay(std::chrono::system_clock::time_point now);

struct UpdateResult {
  std::optional<Message> failure;  // set when the update failed: nothing changed
  RateSet rates;                   // after success: the new rates, with their dates
  std::vector<Message> notes;      // after success: what loading the new page warned of
  bool succeeded() const { return !failure; }
};

class RateUpdate {
 public:
  // The clock that decides which day it is in Istanbul, the latest day a bulletin may
  // carry (update/bulletin_recency.h); the system clock when not given.
  using Clock = std::function<std::chrono::system_clock::time_point()>;
  explicit RateUpdate(std::filesystem::path folder, Clock clock = nullptr)
      : folder_(std::move(folder)), clock_(std::move(clock)) {}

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
