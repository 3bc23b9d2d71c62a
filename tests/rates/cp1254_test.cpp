#include "rates/cp1254.h"

#include <gtest/gtest.h>

namespace zelvo {
namespace {

struct Conversion {
  const char* name;
  std::string cp1254;
  std::string utf8;
};

void PrintTo(const Conversion& conversion, std::ostream* os) { *os << conversion.name; }

class Cp1254Conversion : public ::testing::TestWithParam<Conversion> {};

TEST_P(Cp1254Conversion, GoesBothWays) {
  EXPECT_EQ(cp1254ToUtf8(GetParam().cp1254), GetParam().utf8);
  EXPECT_EQ(utf8ToCp1254(GetParam().utf8), GetParam().cp1254);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Cp1254Conversion,
    ::testing::Values(
        Conversion{"ascii", "USD 1,497,192", "USD 1,497,192"},
        Conversion{"turkish_capitals", "\xDD\xC7\xDE\xD0\xDC\xD6", "İÇŞĞÜÖ"},
        Conversion{"turkish_small", "\xFD\xE7\xFE\xF0\xFC\xF6", "ıçşğüö"},
        Conversion{"high_controls", "\x80\x9F\x85", "€Ÿ…"},
        Conversion{"latin1_range", "\xE9\xA0\xFF", "é\u00A0ÿ"},
        Conversion{"empty", "", ""}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Cp1254, UndefinedBytesDecodeAsReplacementCharacter) {
  EXPECT_EQ(cp1254ToUtf8("a\x81z"), "a\uFFFDz");
}

TEST(Cp1254, UnencodableAndMalformedUtf8BecomeQuestionMarks) {
  EXPECT_EQ(utf8ToCp1254("€✓"), "\x80?");                  // a check mark has no byte
  EXPECT_EQ(utf8ToCp1254("Ý"), "?");                       // Latin-1 letter replaced by İ
  EXPECT_EQ(utf8ToCp1254("a\x80z"), "a?z");                // stray continuation byte
  EXPECT_EQ(utf8ToCp1254("a\xC4"), "a?");                  // sequence cut by the end
  EXPECT_EQ(utf8ToCp1254("\xE2\x82z"), "?z");              // sequence cut by an ASCII byte
  EXPECT_EQ(utf8ToCp1254("\xF0\x9F\x98\x80!"), "?!");      // outside the basic plane
}

// Malformed UTF-8 never decodes as a character, least of all as an ASCII one ("\xC0\xAB"
// is an overlong "+"): one '?' per maximal ill-formed piece.
TEST(Cp1254, MalformedUtf8IsRejectedNeverDecoded) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp1254;
  };
  const Case cases[] = {
      // overlong forms
      {"overlong_plus_2_bytes", "1USD\xC0\xAB" "2EUR=", "1USD??2EUR="},
      {"overlong_nul", "a\xC0\x80z", "a??z"},
      {"overlong_3_bytes", "\xE0\x80\xAB", "???"},
      {"overlong_4_bytes", "\xF0\x80\x80\xAB", "????"},
      {"overlong_C1", "\xC1\xBF", "??"},
      // surrogates and code points beyond Unicode
      {"high_surrogate", "\xED\xA0\x80", "???"},
      {"low_surrogate", "\xED\xBF\xBF", "???"},
      {"above_10FFFF", "\xF4\x90\x80\x80", "????"},
      {"lead_F5", "\xF5\x80\x80\x80", "????"},
      {"lead_FF", "\xFF", "?"},
      // pieces
      {"cut_before_ascii", "\xC4+", "?+"},
      {"cut_three_byte_at_end", "x\xE2\x82", "x?"},
      // well-formed neighbours stay characters
      {"last_two_byte", "\xDF\xBF", "?"},
      {"first_three_byte", "\xE0\xA0\x80", "?"},
      {"last_before_surrogates", "\xED\x9F\xBF", "?"},
      {"last_code_point", "\xF4\x8F\xBF\xBF", "?"},
      {"turkish_after_bad", "\xC0\xC4\xB0", "?\xDD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToCp1254(c.utf8), c.cp1254);
    const bool wellFormed = std::string_view(c.name).starts_with("last") ||
                            std::string_view(c.name).starts_with("first");
    EXPECT_EQ(isValidUtf8(c.utf8), wellFormed);
  }
  EXPECT_TRUE(isValidUtf8("2USD+5EUR= İşlem ✓ 😀"));
  EXPECT_TRUE(isValidUtf8(""));
}

}  // namespace
}  // namespace zelvo
