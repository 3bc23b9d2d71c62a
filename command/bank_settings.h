#pragma once
// The rate update's settings as the command line reads them, without Qt: `tcmbHost`
// and `tcmbFeed` under [General] of "<config>/Brelix/Zelvo 1.07b+.ini", the file the
// window's settings store keeps (platform/settings_store.h; <config> is
// $XDG_CONFIG_HOME when it is an absolute path, else ~/.config). Values are read as
// that store writes them: plain or in double quotes, with its backslash escapes, UTF-8.

#include <optional>
#include <string>

#include "rates/message_sink.h"
#include "update/feed_address.h"

namespace zelvo {

struct BankSettings {
  std::string tcmbHost;  // code page 1254, as written; empty: the bank's own host
  std::string tcmbFeed;  // code page 1254, as written; empty: "xml"
};

BankSettings readBankSettings();

// The value `name` of the [General] group in the text of such an INI file, UTF-8;
// nothing when it is absent.
std::optional<std::string> iniGeneralValue(const std::string& iniText, const std::string& name);

// The feed that `tcmbFeed` names, or the message for a value that names none.
std::optional<Feed> feedOfSetting(const std::string& tcmbFeed, Message* whyNot);

}  // namespace zelvo
