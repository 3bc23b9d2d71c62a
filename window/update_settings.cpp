#include "window/update_settings.h"

#include "platform/settings_store.h"
#include "rates/cp1254.h"

namespace zelvo {

UpdateSettings readUpdateSettings() {
  const platform::SettingsStore store = platform::termsStore();
  return {store.readText(platform::kTcmbHostValueName).value_or(""),
          store.readText(platform::kTcmbFeedValueName).value_or(""),
          store.readText(platform::kRateServiceHostValueName).value_or("")};
}

std::optional<Feed> feedOfSetting(const std::string& tcmbFeed, Message* whyNot) {
  if (tcmbFeed.find_first_not_of(" \t") == std::string::npos) return Feed::Xml;
  if (const std::optional<Feed> feed = parseFeed(tcmbFeed)) return feed;
  if (whyNot != nullptr)
    *whyNot = {utf8ToCp1254("tcmbFeed ayarı \"xml\" ya da \"page\" olmalı: ") + tcmbFeed.substr(0, 40) +
                   utf8ToCp1254("\nKurlar değiştirilmedi."),
               utf8ToCp1254("Uyarı"), MessageIcon::Warning};
  return std::nullopt;
}

}  // namespace zelvo
