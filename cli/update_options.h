#pragma once
// `zelvo update [--if-stale | --date YYYY-MM-DD] [--feed xml|page] [--host H] [--workdir DIR]`: the
// window's "&Güncelle" without a window: its options (the command is cli/cli_update.h).

#include <optional>
#include <string>
#include <vector>

#include "update/bulletin.h"
#include "update/feed_address.h"

namespace zelvo {

struct UpdateOptions {
  std::optional<std::string> workdir;
  std::optional<Date> date;          // that day's bulletin (XML feed only)
  std::optional<Feed> feed;          // nothing: the setting tcmbFeed
  std::optional<std::string> host;   // nothing: the setting tcmbHost
  bool ifStale = false;              // --if-stale: only when a newer bulletin is due
  std::string error;                 // set when the options are malformed (exit status 2)
};

UpdateOptions parseUpdateOptions(const std::vector<std::string>& args);

inline constexpr const char* kUpdateUsage =
    "Kullanım: zelvo update [--if-stale | --date YYYY-AA-GG] [--feed xml|page] [--host SUNUCU] [--workdir KLASÖR]\n";

}  // namespace zelvo
