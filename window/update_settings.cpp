/*
 * Fetches the update settings as stored text; an absent value and an empty one look the same to
 * callers.
 */
#include "window/update_settings.h"

#include "platform/settings_store.h"
#include "rates/cp1254.h"

namespace zelvo {

UpdateSettings readUpdateSettings() {
  const platform::SettingsStore store = platform::termsStore();
  // Order must match the fields of UpdateSettings: all are strings, so a swap would still compile.
  return {store.readText(platform::kTcmbHostValueName).value_or(""),
          store.readText(platform::kTcmbFeedValueName).value_or(""),
          store.readText(platform::kRateServiceHostValueName).value_or("")};
}

}  // namespace zelvo
