#pragma once
// The rate update's settings, read afresh from the settings store for every update:
// `tcmbHost` (default the bank's own host), `tcmbFeed` ("xml", the default, or "page")
// and `rateServiceHost` (no default: the socket client stays inert while it is empty).

#include <optional>
#include <string>

#include "command/bank_settings.h"  // feedOfSetting
#include "rates/message_sink.h"
#include "update/feed_address.h"

namespace zelvo {

struct UpdateSettings {
  std::string tcmbHost;         // as written; empty: the bank's own host
  std::string tcmbFeed;         // as written; empty: "xml"
  std::string rateServiceHost;  // as written; empty: none
};

UpdateSettings readUpdateSettings();

}  // namespace zelvo
