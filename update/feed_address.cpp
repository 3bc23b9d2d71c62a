#include "update/feed_address.h"

#include <algorithm>
#include <cstdio>

#include "rates/ascii.h"
#include "rates/cp1254.h"

namespace zelvo {
namespace {

using ascii::trim;

// Characters of a host with an optional port: names, IPv4, bracketed IPv6.
bool isHostCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == ':' || c == '[' || c == ']' || c == '_';
}


// A path of a mirror's base address: printable ASCII without blanks, "?", "#" or "\".
bool isPlainPath(std::string_view path) {
  return std::all_of(path.begin(), path.end(), [](char c) {
    return c > ' ' && c < 0x7F && c != '?' && c != '#' && c != '\\';
  });
}

std::optional<std::string> refuse(std::string* whyNot, std::string_view setting) {
  if (whyNot != nullptr)
    *whyNot = utf8ToCp1254("tcmbHost ayarı bir sunucu adı ya da http(s) adresi değil: ") +
              std::string(setting.substr(0, 80));
  return std::nullopt;
}

// Whether the port of a plain host, if it names one, is a port: "[::1]:8080" and
// "h.example:443" pass; "h:65536", "h:0", "h:", "h:8o" and an IPv6 address without
// brackets ("fe80::1", which no address can hold) do not. A URL with such a port is no
// URL at all, and the fetch would fail later as if there were no connection.
bool hasValidPort(std::string_view host) {
  std::string_view afterName = host;
  if (host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string_view::npos || host.find('[', 1) != std::string_view::npos) return false;
    afterName = host.substr(close + 1);
    if (afterName.empty()) return true;
    if (afterName.front() != ':') return false;
  } else {
    if (host.find(']') != std::string_view::npos) return false;
    const std::size_t colon = host.find(':');
    if (colon == std::string_view::npos) return true;
    afterName = host.substr(colon);
  }
  const std::string_view port = afterName.substr(1);
  if (port.empty() || port.size() > 5) return false;
  int value = 0;
  for (const char c : port) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value >= 1 && value <= 65535;
}

}  // namespace

bool isPlainHost(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), isHostCharacter) &&
         text.front() != ':' && text.front() != '.';
}

std::optional<Feed> parseFeed(std::string_view text) {
  const std::string feed = ascii::toLower(trim(text));
  if (feed == "xml") return Feed::Xml;
  if (feed == "page") return Feed::Page;
  return std::nullopt;
}

std::optional<std::string> feedBase(std::string_view tcmbHost, Feed feed, std::string* whyNot) {
  const std::string_view setting = trim(tcmbHost);
  if (setting.empty()) return std::string(feed == Feed::Xml ? "https://" : "http://") + std::string(kDefaultTcmbHost);
  const std::size_t schemeEnd = setting.find("://");
  if (schemeEnd == std::string_view::npos) {
    if (!isPlainHost(setting) || !hasValidPort(setting)) return refuse(whyNot, setting);
    return std::string(feed == Feed::Xml ? "https://" : "http://") + std::string(setting);
  }
  const std::string scheme = ascii::toLower(setting.substr(0, schemeEnd));
  if (scheme != "http" && scheme != "https") return refuse(whyNot, setting);
  std::string_view rest = setting.substr(schemeEnd + 3);
  const std::size_t slash = rest.find('/');
  const std::string_view host = rest.substr(0, slash);
  std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  if (!isPlainHost(host) || !hasValidPort(host) || !isPlainPath(path)) return refuse(whyNot, setting);
  return scheme + "://" + std::string(host) + std::string(path);
}

std::string todayAddress(std::string_view base, Feed feed) {
  return std::string(base) + (feed == Feed::Xml ? "/kurlar/today.xml" : "/kurlar/today.html");
}

std::string datedBulletinAddress(std::string_view base, const Date& date) {
  char path[40];
  std::snprintf(path, sizeof path, "/kurlar/%04d%02d/%02d%02d%04d.xml", date.year() % 10000,
                date.month() % 100, date.day() % 100, date.month() % 100, date.year() % 10000);
  return std::string(base) + path;
}

std::string hostForMessages(std::string_view tcmbHost) {
  const std::string_view setting = trim(tcmbHost);
  return std::string(setting.empty() ? kDefaultTcmbHost : setting);
}

}  // namespace zelvo
