#include "update/http_redirect.h"

#include <algorithm>
#include <memory>

#include "rates/ascii.h"
#include "update/curl_library.h"

namespace zelvo {
namespace {

// libcurl's address functions; normalizedAddress loads the library first.
const CurlLibrary& curl() { return *curlLibrary(); }

struct UrlFree {
  void operator()(CURLU* url) const { curl().url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlFree>;

// Locations with blanks or bytes outside ASCII are taken as browsers take them
// (percent-encoded), as libcurl's own redirect following does.
constexpr unsigned kLocationFlags = CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE | CURLU_URLENCODE;

std::optional<std::string> part(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl().url_get(url, which, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string copy = text;
  curl().free(text);
  return copy;
}

// The scheme a Location names ("ftp" of "FTP://host/x"), lower case; empty when it names
// none (a relative reference). Only the characters a scheme may hold, so the text is
// safe in a message.
std::string schemeOf(std::string_view location) {
  const std::size_t colon = location.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 32) return {};
  std::string scheme;
  for (const char c : location.substr(0, colon)) {
    const bool allowed = ascii::isLetter(c) ||
                         (!scheme.empty() && (ascii::isDigit(c) || c == '+' || c == '-' || c == '.'));
    if (!allowed) return {};
    scheme += ascii::toLower(c);
  }
  return scheme;
}

// The address of `url` in normal form: libcurl's, and the host in lower case, as names
// of hosts are compared.
std::optional<std::string> normalForm(CURLU* url) {
  if (const std::optional<std::string> host = part(url, CURLUPART_HOST))
    curl().url_set(url, CURLUPART_HOST, ascii::toLower(*host).c_str(), 0);
  return part(url, CURLUPART_URL);
}

bool isWebScheme(std::string_view scheme) { return scheme == "http" || scheme == "https"; }

}  // namespace

std::optional<std::string> normalizedAddress(std::string_view address) {
  if (curlLibrary() == nullptr) return std::nullopt;
  const Url url(curl().url());
  if (!url || curl().url_set(url.get(), CURLUPART_URL, std::string(address).c_str(), kLocationFlags) != CURLUE_OK)
    return std::nullopt;
  return normalForm(url.get());
}

bool isRedirectStatus(int status) {
  return status == 301 || status == 302 || status == 303 || status == 305 || status == 307 || status == 308;
}

RedirectStep judgeRedirect(const std::string& from, std::string_view location, int followed,
                           const std::vector<std::string>& asked) {
  RedirectStep step;
  if (curlLibrary() == nullptr) {
    step.refused = TransferEnd::NoHttpLibrary;
    return step;
  }
  const std::string_view given = ascii::trim(location);
  const std::string scheme = schemeOf(given);
  const bool elsewhere = !scheme.empty() && !isWebScheme(scheme);
  std::optional<std::string> next;
  std::optional<std::string> nextScheme;
  if (!given.empty() && !elsewhere) {
    // A relative Location is resolved against the address that gave it.
    const Url url(curl().url());
    if (url && curl().url_set(url.get(), CURLUPART_URL, from.c_str(), kLocationFlags) == CURLUE_OK &&
        curl().url_set(url.get(), CURLUPART_URL, std::string(given).c_str(), kLocationFlags) == CURLUE_OK) {
      next = normalForm(url.get());
      nextScheme = part(url.get(), CURLUPART_SCHEME);
    }
  }
  if (given.empty() || (!elsewhere && (!next || !nextScheme))) {
    step.refused = TransferEnd::RedirectNowhere;
  } else if (followed >= kMaxRedirects) {
    step.refused = TransferEnd::TooManyRedirects;
  } else if (elsewhere) {
    step.refused = TransferEnd::RedirectElsewhere;
    step.scheme = scheme;
  } else if (!isWebScheme(*nextScheme)) {
    step.refused = TransferEnd::RedirectNowhere;  // a form that resolved to no web address
  } else if (from.rfind("https:", 0) == 0 && *nextScheme == "http") {
    step.refused = TransferEnd::InsecureRedirect;
  } else if (std::find(asked.begin(), asked.end(), *next) != asked.end()) {
    step.refused = TransferEnd::RedirectLoop;
  } else {
    step.next = *next;
  }
  return step;
}

}  // namespace zelvo
