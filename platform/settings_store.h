#pragma once
// The settings store that stands in for the registry: each key path
// "Software\<company>\<application>[\<section>...]" is an INI file
// <config>/<company>/<application>.ini, with the sections below the application as its
// groups and values directly under the key in [General]. <config> is the per-user
// configuration folder ($XDG_CONFIG_HOME, else ~/.config), read afresh for every store.
//
//   Software\Brelix\Zelvo 1.07b+ , "Kabul"           -> ~/.config/Brelix/Zelvo 1.07b+.ini
//                                                         [General] Kabul=1
//   Software\Zelvoci\zelvo\Version 1.0, "MRULength"   -> ~/.config/Zelvoci/zelvo.ini
//                                                         [Version%201.0] MRULength=8
//
// Values are 32-bit unsigned integers written as decimal text, or texts.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::platform {

inline constexpr const char* kTermsKeyPath = "Software\\Brelix\\Zelvo 1.07b+";
inline constexpr const char* kTermsValueName = "Kabul";  // 1 accepted, 0 refused, absent: never answered
inline constexpr const char* kProfileCompany = "Zelvoci";
inline constexpr const char* kProfileSection = "Version 1.0";
inline constexpr const char* kMruLengthEntry = "MRULength";
// The rate update's settings, beside the terms value: the central bank's host or base
// address, its feed ("xml" or "page"), and the host of the rate service the socket client asks.
inline constexpr const char* kTcmbHostValueName = "tcmbHost";
inline constexpr const char* kTcmbFeedValueName = "tcmbFeed";
inline constexpr const char* kRateServiceHostValueName = "rateServiceHost";
inline constexpr const char* kAutoUpdateValueName = "autoUpdate";  // 1: update by itself when due

class SettingsStore {
 public:
  // `keyPath` in code page 1254, parts separated by "\"; a leading "Software\" is
  // optional. A path with fewer than two parts below "Software" opens nothing.
  explicit SettingsStore(std::string_view keyPath);

  // The INI file behind the key (UTF-8), or empty when the path opens nothing.
  const std::string& filePath() const { return filePath_; }

  // Opens the key for reading, creating its file (and folders) when absent. False when
  // it can neither be opened nor created.
  bool openOrCreate() const;

  // The value as a 32-bit integer; nothing when the key or value is absent, unreadable,
  // or not a decimal number from 0 to 4294967295.
  std::optional<std::uint32_t> readInt(std::string_view name) const;

  // Writes the value, creating the key; false when the file could not be written.
  bool writeInt(std::string_view name, std::uint32_t value) const;

  // The value as text (code page 1254); nothing when the key or value is absent or
  // unreadable.
  std::optional<std::string> readText(std::string_view name) const;
  bool writeText(std::string_view name, std::string_view cp1254) const;

 private:
  std::string filePath_;
  std::string group_;  // "Version 1.0" or empty for [General]
};

// The key of the terms acceptance value and the update's settings.
SettingsStore termsStore();

// The application's profile section under a company key, as a profile entry is written:
// Software\<company>\<applicationName()>\<section>.
SettingsStore profileStore(std::string_view company, std::string_view section);

}  // namespace zelvo::platform
