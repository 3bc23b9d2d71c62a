#pragma once
// One rate update from start to end, without Qt: the address from the settings
// (update/feed_address.h), the fetch on Zelvo's one HTTP client (update/http_client.h),
// the checks of the answer (update/update_answer.h), the replacement of kur.raw and
// kur.xml and the load of the new rates (update/stored_update.h). `zelvo update` runs it
// as it is (runUpdate); the window's update/qt/rate_update.h runs the fetch on a worker
// thread and the rest (updateFromAnswer) here. A failed update has changed nothing and
// reports the one message to show.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "rates/message_sink.h"
#include "rates/rate_set.h"
#include "time/clock.h"
#include "update/bulletin.h"
#include "update/feed_address.h"
#include "update/http_client.h"
#include "update/update_answer.h"

namespace zelvo {

struct UpdateRequest {
  std::string tcmbHost;                // the setting; empty: the bank's own host
  Feed feed = Feed::Xml;
  std::optional<Date> day;             // that day's bulletin (XML feed only)
  // The whole update: the fetch and the reading of the answer.
  std::chrono::milliseconds deadline = kUpdateDeadline;
};

struct UpdateResult {
  std::optional<Message> failure;  // set when the update failed: nothing changed
  RateSet rates;                   // after success: the new rates, with their dates
  std::vector<Message> notes;      // after success: what loading the new page warned of
  bool succeeded() const { return !failure; }
};

// An update that failed with `message`: nothing changed.
UpdateResult failedUpdate(Message message);

// What the fetch of `target.address` ended with becomes: the files replaced and the new
// rates, or the failure. `deadline` is when the whole update ends (`deadlineLength`
// after its start): an answer still being read then ends as a fetch past it does.
// `clock` decides which day it is in Istanbul, the latest day a bulletin may carry
// (update/bulletin_recency.h).
UpdateResult updateFromAnswer(const std::filesystem::path& folder, const UpdateTarget& target,
                              const FetchedAnswer& answer, std::chrono::steady_clock::time_point deadline,
                              std::chrono::milliseconds deadlineLength, const Clock& clock);

// The whole update, blocking. Once `*cancel` becomes true the fetch ends and the update
// fails with "Güncelleme iptal edildi.", changing nothing.
UpdateResult runUpdate(const std::filesystem::path& folder, const UpdateRequest& request,
                       const Clock& clock, const std::atomic<bool>* cancel = nullptr);

}  // namespace zelvo
