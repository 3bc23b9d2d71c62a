// The judgement of a redirect by itself, for what the local test server cannot show (it
// speaks no TLS): https to http is never followed, whatever the form of the Location.

#include "update/http_redirect.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zelvo {
namespace {

// Each row gives judgeRedirect the address that answered, the Location it sent, how many redirects
// were already followed and the addresses asked before. The step that comes back holds either the
// address to ask next or a reason for refusing.
TEST(JudgeRedirect, EachLocationIsFollowedOrRefusedWithItsReason) {
  struct Case {
    const char* name;
    const char* from;
    const char* location;
    // Redirects taken before this one. The limit is exclusive: kMaxRedirects - 1 still lets one
    // more through, kMaxRedirects refuses.
    int followed;
    std::optional<TransferEnd> refused;
    const char* next;  // or the scheme when RedirectElsewhere
  };
  // The https_to_http_after_the_limit row breaks two rules at once and fixes their order: the
  // count is judged before the change of scheme. In the relative row, ../x/today.xml is resolved
  // against /kurlar/, so kurlar is dropped and /x/today.xml remains.
  const Case cases[] = {
      {"https_to_http", "https://www.tcmb.gov.tr/kurlar/today.xml", "http://www.tcmb.gov.tr/kurlar/today.xml", 0,
       TransferEnd::InsecureRedirect, ""},
      {"https_to_http_in_capitals", "https://www.tcmb.gov.tr/a", "HTTP://www.tcmb.gov.tr/a", 0,
       TransferEnd::InsecureRedirect, ""},
      {"https_to_http_after_the_limit", "https://www.tcmb.gov.tr/a", "http://www.tcmb.gov.tr/a", kMaxRedirects,
       TransferEnd::TooManyRedirects, ""},
      {"https_to_https", "https://www.tcmb.gov.tr/a", "https://mirror.tcmb.gov.tr/a", 0, std::nullopt,
       "https://mirror.tcmb.gov.tr/a"},
      {"http_to_https", "http://www.tcmb.gov.tr/kurlar/today.xml", "https://www.tcmb.gov.tr/kurlar/today.xml", 0,
       std::nullopt, "https://www.tcmb.gov.tr/kurlar/today.xml"},
      {"relative_from_https_stays_https", "https://www.tcmb.gov.tr/kurlar/today.xml", "../x/today.xml", 0,
       std::nullopt, "https://www.tcmb.gov.tr/x/today.xml"},
      {"protocol_relative", "https://www.tcmb.gov.tr/a", "//Mirror.Example/b", 0, std::nullopt,
       "https://mirror.example/b"},
      {"blank_in_the_path", "http://127.0.0.1:8080/a", "/kur lar", 0, std::nullopt, "http://127.0.0.1:8080/kur%20lar"},
      {"last_one_allowed", "http://127.0.0.1:8080/4", "/5", kMaxRedirects - 1, std::nullopt, "http://127.0.0.1:8080/5"},
      {"loop_in_another_form", "http://127.0.0.1:8080/b", "HTTP://127.0.0.1:8080/./kurlar/../start", 1,
       TransferEnd::RedirectLoop, ""},
      {"loop_with_the_host_in_capitals", "http://www.tcmb.gov.tr/b", "http://WWW.TCMB.gov.tr/start", 1,
       TransferEnd::RedirectLoop, ""},
      {"javascript", "https://www.tcmb.gov.tr/a", "javascript:alert(1)", 0, TransferEnd::RedirectElsewhere,
       "javascript"},
      {"blanks_only", "https://www.tcmb.gov.tr/a", "  ", 0, TransferEnd::RedirectNowhere, ""},
      {"no_address", "https://www.tcmb.gov.tr/a", "http://", 0, TransferEnd::RedirectNowhere, ""},
  };
  // Shared by all rows and already in normalized form. The loop rows match only after normalizing:
  // /./kurlar/../start shrinks to /start, the first entry.
  const std::vector<std::string> asked{"http://127.0.0.1:8080/start", "http://127.0.0.1:8080/b",
                                      "http://www.tcmb.gov.tr/start", "http://www.tcmb.gov.tr/b"};
  for (const Case& c : cases) {
    const RedirectStep step = judgeRedirect(c.from, c.location, c.followed, asked);
    EXPECT_EQ(step.refused, c.refused) << c.name;
    // On a refusal next is not checked; the scheme is, where the message to the user has to name
    // it.
    if (!c.refused) {
      EXPECT_EQ(step.next, c.next) << c.name;
    } else if (*c.refused == TransferEnd::RedirectElsewhere) {
      EXPECT_EQ(step.scheme, c.next) << c.name;
    }
  }
}

// The loop check depends on this form: two spellings of one address must give equal strings, or a
// loop would go unnoticed until the limit.
TEST(JudgeRedirect, AddressesAreComparedInOneForm) {
  // The dot segments go step by step: /kurlar/./x/../today.xml, then /kurlar/x/../today.xml, then
  // /kurlar/today.xml. The port stays.
  EXPECT_EQ(normalizedAddress("HTTP://127.0.0.1:8080/kurlar/./x/../today.xml"),
            "http://127.0.0.1:8080/kurlar/today.xml");
  // An empty path becomes a slash, so the bare host and the host with a slash compare equal.
  EXPECT_EQ(normalizedAddress("https://WWW.TCMB.gov.tr"), "https://www.tcmb.gov.tr/");
  // An address without scheme and host has nothing to be normalized against and gives no value.
  EXPECT_FALSE(normalizedAddress("kurlar/today.xml"));
}

}  // namespace
}  // namespace zelvo
