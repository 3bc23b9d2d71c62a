#pragma once
// Whether a redirect is followed, and where to. The HTTP client (update/http_client.h)
// follows redirects itself, one request at a time, so that every Location passes the
// same checks, in this order:
//   - a Location that is missing, empty or not an address: RedirectNowhere;
//   - a redirect past the kMaxRedirects already followed: TooManyRedirects;
//   - a scheme other than http and https (ftp:, file:, ...): RedirectElsewhere, naming it;
//   - from https to http: InsecureRedirect (never followed);
//   - back to an address already asked for: RedirectLoop, at its first return.
// Addresses are compared in one normal form (libcurl's: scheme and host in lower case,
// "." and ".." segments resolved), so "today.xml" from /kurlar/today.xml is a loop.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "update/update_answer.h"

namespace zelvo {

// The normal form of an absolute address; nothing when it is none.
std::optional<std::string> normalizedAddress(std::string_view address);

// Whether `status` asks to be redirected (301, 302, 303, 305, 307, 308).
bool isRedirectStatus(int status);

struct RedirectStep {
  std::optional<TransferEnd> refused;  // why not followed; nothing: follow it to `next`
  std::string next;                    // the address to ask next, in normal form
  std::string scheme;                  // when RedirectElsewhere: the scheme, lower case
};

// The step for a redirect from `from` (normal form) whose Location header is `location`
// (empty when there was none), after `followed` redirects, `asked` holding every address
// asked for so far (normal form, the first address included).
RedirectStep judgeRedirect(const std::string& from, std::string_view location, int followed,
                           const std::vector<std::string>& asked);

}  // namespace zelvo
