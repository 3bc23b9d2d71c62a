#pragma once
// Where the rates are fetched from. The setting `tcmbHost` is either a bare host name
// ("www.tcmb.gov.tr", "127.0.0.1:8080") or a base address with scheme, port and
// optionally a path ("http://127.0.0.1:8080", "https://mirror.example/tcmb"), which is
// how tests and mirrors point the update elsewhere. A bare host means "https://" for
// the XML bulletin and "http://" for the classic page, as the bank serves them.
//
// Only http and https are fetched: a setting that names another scheme (file:, ftp:,
// data:) or holds blanks, control characters, a query or a fragment is refused, so a
// setting can never turn the update into a read of local files.

#include <optional>
#include <string>
#include <string_view>

#include "update/bulletin.h"

namespace zelvo {

inline constexpr std::string_view kDefaultTcmbHost = "www.tcmb.gov.tr";

// The two feeds of setting `tcmbFeed`: the daily XML bulletin (the default) and the
// classic page "/kurlar/today.html" that the page reader understands directly.
enum class Feed { Xml, Page };

// "xml" or "page" (blanks around them ignored); nothing for any other text.
std::optional<Feed> parseFeed(std::string_view text);

// The base address, without a trailing "/", that `tcmbHost` stands for with this feed;
// the default host when the setting is empty or blank. Nothing, with `whyNot` (Turkish,
// code page 1254) set, when the setting is not a host or an http(s) address.
std::optional<std::string> feedBase(std::string_view tcmbHost, Feed feed, std::string* whyNot);

// base + "/kurlar/today.xml" or base + "/kurlar/today.html".
std::string todayAddress(std::string_view base, Feed feed);

// base + "/kurlar/YYYYMM/DDMMYYYY.xml": the bulletin of that day (answered with 404 on
// weekends, holidays and days not yet published).
std::string datedBulletinAddress(std::string_view base, const Date& date);

// Whether the text is a host with an optional port and nothing else ("127.0.0.1:8080",
// "www.tcmb.gov.tr", "[::1]:80"): letters, digits, "-", ".", "_", ":" and brackets.
bool isPlainHost(std::string_view text);

// The host as messages name it: the setting as given (blanks around it removed), or
// the default host for an empty setting.
std::string hostForMessages(std::string_view tcmbHost);

}  // namespace zelvo
