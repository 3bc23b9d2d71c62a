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

}  // namespace
}  // namespace zelvo
