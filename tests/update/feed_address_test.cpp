// The addresses the update fetches, from the settings and the command line.

#include "update/feed_address.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "rates/cp1254.h"

namespace zelvo {
namespace {

// Pins down how a host setting becomes an address to fetch, and how dates and feed names given as
// text are read. feedBase turns the setting into a base or refuses it with a reason, and
// todayAddress adds the feed's path to that base; the first test sends each setting through this
// for both feeds. datedBulletinAddress starts from a ready base and a Date, and parseIsoDate and
// parseFeed give an empty optional for text they refuse. The tests share no state and fetch
// nothing.
TEST(FeedAddress, TcmbHostIsAHostOrAnHttpBase) {
  struct Case {
    const char* name;
    const char* setting;
    // These hold the full address after todayAddress, not the base. Two are needed because a
    // setting without a scheme gets https for Xml and http for Page, while a written scheme holds
    // for both.
    std::optional<std::string> xml, page;  // today's address per feed; nothing: refused
  };
  const Case cases[] = {
      {"default_when_empty", "", "https://www.tcmb.gov.tr/kurlar/today.xml",
       "http://www.tcmb.gov.tr/kurlar/today.html"},
      {"default_when_blank", "  \t", "https://www.tcmb.gov.tr/kurlar/today.xml",
       "http://www.tcmb.gov.tr/kurlar/today.html"},
      {"bare_host_https_for_xml_http_for_page", "kur.example.org", "https://kur.example.org/kurlar/today.xml",
       "http://kur.example.org/kurlar/today.html"},
      {"bare_host_with_port", "127.0.0.1:8080", "https://127.0.0.1:8080/kurlar/today.xml",
       "http://127.0.0.1:8080/kurlar/today.html"},
      {"base_keeps_its_scheme", "http://127.0.0.1:8080", "http://127.0.0.1:8080/kurlar/today.xml",
       "http://127.0.0.1:8080/kurlar/today.html"},
      {"scheme_in_capitals", "HTTPS://www.tcmb.gov.tr/", "https://www.tcmb.gov.tr/kurlar/today.xml",
       "https://www.tcmb.gov.tr/kurlar/today.html"},
      {"mirror_path_kept_trailing_slashes_dropped", " https://mirror.example/tcmb// ",
       "https://mirror.example/tcmb/kurlar/today.xml", "https://mirror.example/tcmb/kurlar/today.html"},
      {"ipv6", "http://[::1]:8080", "http://[::1]:8080/kurlar/today.xml", "http://[::1]:8080/kurlar/today.html"},
      // Nothing but http(s) is ever fetched, and nothing that changes the address's shape.
      {"file_scheme", "file:///etc/passwd", std::nullopt, std::nullopt},
      {"ftp_scheme", "ftp://www.tcmb.gov.tr", std::nullopt, std::nullopt},
      {"data_scheme", "data:text/xml,<Tarih_Date/>", std::nullopt, std::nullopt},
      {"bare_host_with_path", "www.tcmb.gov.tr/kurlar", std::nullopt, std::nullopt},
      {"blank_inside", "www.tcmb gov.tr", std::nullopt, std::nullopt},
      {"query", "http://h.example/?x=1", std::nullopt, std::nullopt},
      {"fragment", "http://h.example/#x", std::nullopt, std::nullopt},
      {"user_info", "http://user@h.example", std::nullopt, std::nullopt},
      {"no_host", "http://", std::nullopt, std::nullopt},
      {"control_character", "http://h.example/\x01", std::nullopt, std::nullopt},
      // A port that no address can hold is a malformed setting, not a failed connection.
      {"highest_port", "h.example:65535", "https://h.example:65535/kurlar/today.xml",
       "http://h.example:65535/kurlar/today.html"},
      {"port_above_65535", "127.0.0.1:65536", std::nullopt, std::nullopt},
      {"port_far_above", "http://127.0.0.1:99999999999", std::nullopt, std::nullopt},
      {"ipv6_port_above_65535", "http://[::1]:70000", std::nullopt, std::nullopt},
      {"port_zero", "h.example:0", std::nullopt, std::nullopt},
      {"port_empty", "http://h.example:/", std::nullopt, std::nullopt},
      {"port_not_a_number", "h.example:http", std::nullopt, std::nullopt},
      {"two_ports", "h.example:80:81", std::nullopt, std::nullopt},
      {"ipv6_without_brackets", "http://fe80::1", std::nullopt, std::nullopt},
      {"ipv6_unclosed", "http://[::1:80", std::nullopt, std::nullopt},
      {"text_after_brackets", "http://[::1]x", std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    for (const Feed feed : {Feed::Xml, Feed::Page}) {
      // Declared inside the loop so that a reason left by an earlier refusal cannot satisfy the
      // check below.
      std::string why;
      const std::optional<std::string> base = feedBase(c.setting, feed, &why);
      const std::optional<std::string>& expected = feed == Feed::Xml ? c.xml : c.page;
      // Must be an ASSERT: once both sides agree on having a value, *expected below is sound
      // whenever base is set.
      ASSERT_EQ(base.has_value(), expected.has_value()) << c.name;
      if (base)
        EXPECT_EQ(todayAddress(*base, feed), *expected) << c.name;
      else
        EXPECT_EQ(why, utf8ToCp1254("tcmbHost ayarı bir sunucu adı ya da http(s) adresi değil: ") + c.setting)
            << c.name;
    }
  }
  // Blanks are trimmed but scheme and port stay; an empty setting gives the default host with no
  // scheme.
  EXPECT_EQ(hostForMessages(" http://127.0.0.1:8080 "), "http://127.0.0.1:8080");
  EXPECT_EQ(hostForMessages(""), "www.tcmb.gov.tr");
}

TEST(FeedAddress, DatedBulletinAddress) {
  // The folder is year and month, the file day, month and year, zero-padded: 4 January 2010 gives
  // 201001/04012010.xml.
  EXPECT_EQ(datedBulletinAddress("https://www.tcmb.gov.tr", {2010, 1, 4}),
            "https://www.tcmb.gov.tr/kurlar/201001/04012010.xml");
  EXPECT_EQ(datedBulletinAddress("http://127.0.0.1:1", {2026, 9, 28}), "http://127.0.0.1:1/kurlar/202609/28092026.xml");
}

TEST(FeedAddress, CommandLineDatesAndFeeds) {
  // The extra parentheses keep the macro from splitting the braced date at its commas.
  EXPECT_EQ(parseIsoDate("2010-01-04"), (Date{2010, 1, 4}));
  EXPECT_EQ(parseIsoDate("2012-02-29"), (Date{2012, 2, 29}));
  // A length check alone would not do: "04.01.2010", "201a-01-04", "2010-01-4 " and "+010-01-04"
  // all have the ten characters of a good date. 2010-02-29 has the right form but 2010 is no leap
  // year.
  for (const char* bad : {"2010-02-29", "2010-1-04", "20100104", "04.01.2010", "2010-13-01", "2010-01-4 ",
                          "201a-01-04", "", "+010-01-04"})
    EXPECT_FALSE(parseIsoDate(bad)) << bad;
  EXPECT_EQ(parseFeed("xml"), Feed::Xml);
  // Case and surrounding blanks are ignored, but the whole word must match, so "xmlx" below is
  // refused.
  EXPECT_EQ(parseFeed(" PAGE "), Feed::Page);
  for (const char* bad : {"", "html", "xmlx", "today"}) EXPECT_FALSE(parseFeed(bad)) << bad;
}

}  // namespace
}  // namespace zelvo
