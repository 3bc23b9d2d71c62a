// Texts outside the decimal-string grammar and texts longer than 999 characters:
// the documented reading (decimal.h) and no access outside the texts, which the
// sanitizer build of the same test proves.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "decimal/decimal.h"
#include "tests/decimal/binary_case.h"

namespace zelvo::decimal::test {
namespace {

class OutsideContract : public ::testing::TestWithParam<BinaryCase> {};

TEST_P(OutsideContract, ReadsTheTextAsDocumented) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(c.routine(c.a, c.b), c.expected);
}

INSTANTIATE_TEST_SUITE_P(MissingDigits, OutsideContract, ::testing::Values(
  BinaryCase{"empty_texts_are_zero", topla, "", "", "00"},
  BinaryCase{"empty_minus_seven", cikar, "", "7", "-7"},
  BinaryCase{"empty_times_two_digits", carp, "", "12", "0000"},
  BinaryCase{"empty_dividend", bolm, "", "4", "0"},
  BinaryCase{"lone_minus_is_negative_zero", topla, "-", "5", "5"},
  BinaryCase{"lone_minuses", topla, "-", "-", "-00"},
  BinaryCase{"no_integer_digit", topla, ".5", "1", "001.5"},
  BinaryCase{"no_fraction_digit", topla, "5.", "1", "006.0"},
  BinaryCase{"lone_points", topla, ".", ".", "000.0"},
  BinaryCase{"no_fraction_digit_times", carp, "5.", "3", "015"}), CaseName{});

INSTANTIATE_TEST_SUITE_P(OtherCharacters, OutsideContract, ::testing::Values(
  BinaryCase{"second_point_is_zero", topla, "1.2.3", "0", "001.203"},
  BinaryCase{"letter_is_zero", carp, "1x5", "2", "00210"},
  BinaryCase{"trailing_letter_is_zero", cikar, "12a", "2", "118"},
  BinaryCase{"plus_sign_is_zero", topla, "+5", "1", "006"},
  BinaryCase{"blank_is_zero", bolm, " 7", "7", "1"},
  BinaryCase{"inner_minus_is_zero", topla, "1-2", "0", "0102"},
  BinaryCase{"code_page_letter_is_zero", topla, "5\xDE", "1", "051"},
  BinaryCase{"remainder_not_below_divisor", fl_bolm, "7", "3", "233333333333333333"}), CaseName{});

// Zero written once with and once without a minus: each operand keeps the sign it
// is written with, as for any other pair of values.
INSTANTIATE_TEST_SUITE_P(SignedZeros, OutsideContract, ::testing::Values(
  BinaryCase{"negative_zero_plus_zero", topla, "-0", "0", "0"},
  BinaryCase{"zero_plus_negative_zero", topla, "0", "-0", "0"},
  BinaryCase{"negative_zero_minus_zero", cikar, "-0", "0", "-00"},
  BinaryCase{"zero_minus_negative_zero", cikar, "0", "-0", "00"},
  BinaryCase{"with_points", topla, "-0.0", "0.0", "0"}), CaseName{});

TEST(OutsideContract, AZeroDivisorWrittenOddlyIsStillOne) {
  for (const char* zero : {"", "-", ".", "x", "0.x"}) {
    const std::string quotient = std::string(zero) == "-" ? "-0" : "0";
    EXPECT_EQ(bolm("5", zero), quotient) << '"' << zero << '"';
    const Division d = divide("5", zero);
    EXPECT_EQ(d.quotient, quotient) << '"' << zero << '"';
    EXPECT_TRUE(d.zero_divisor) << '"' << zero << '"';
  }
  EXPECT_EQ(fl_bolm("12", "00"), std::string(19, '0'));
}

TEST(OutsideContract, AyikKeepsMissingGroupsMissing) {
  EXPECT_EQ(ayik(""), "0");
  EXPECT_EQ(ayik("5."), "5.");
  EXPECT_EQ(ayik("."), ".");
  EXPECT_EQ(ayik("-."), "-.");
  EXPECT_EQ(ayik("x5"), "5");
  EXPECT_EQ(ayik("001.2.3"), "1.203");
  EXPECT_FALSE(is_nonzero(""));
  EXPECT_FALSE(is_nonzero("-"));
  EXPECT_TRUE(is_nonzero("."));
}

// Nothing is refused or cut beyond 999 characters: the product of two 999-digit
// operands has its 1999 digits.
TEST(OutsideContract, LongTextsAreComputedInFull) {
  const std::string nines(999, '9');
  const std::string square = carp(nines, nines);  // (10^999 - 1)^2 = 10^1998 - 2 * 10^999 + 1
  EXPECT_EQ(square, "0" + std::string(998, '9') + "8" + std::string(998, '0') + "1");
  EXPECT_EQ(topla(std::string(1500, '9'), "1"), "1" + std::string(1500, '0'));
  EXPECT_EQ(cikar("1" + std::string(1500, '0'), "1"), "0" + std::string(1500, '9'));
  EXPECT_EQ(bolm(square.substr(1), nines), nines);
  EXPECT_EQ(bolm("1" + std::string(2000, '0'), "3"), std::string(2000, '3') + "." + std::string(17, '3'));
}

// The documented reading, written out once more: a "-" in front is the sign, the
// first "." the point, every other character that is not a digit a "0", and a
// missing digit group "0".
std::string documented_reading(const std::string& text) {
  std::string sign, int_digits, frac_digits;
  bool point = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i == 0 && c == '-') {
      sign = "-";
    } else if (c == '.' && !point) {
      point = true;
    } else {
      (point ? frac_digits : int_digits) += (c >= '0' && c <= '9') ? c : '0';
    }
  }
  if (int_digits.empty()) int_digits = "0";
  if (point && frac_digits.empty()) frac_digits = "0";
  return sign + int_digits + (point ? "." + frac_digits : "");
}

bool well_formed_result(const std::string& r) {
  const std::size_t body = !r.empty() && r[0] == '-' ? 1 : 0;
  const std::size_t point = r.find('.');
  if (r.size() == body) return false;
  if (point != std::string::npos && (point == body || point + 1 == r.size() || r.find('.', point + 1) != std::string::npos))
    return false;
  for (std::size_t i = body; i < r.size(); ++i) {
    if (i != point && (r[i] < '0' || r[i] > '9')) return false;
  }
  return true;
}

TEST(OutsideContract, AnyBytesGiveTheResultOfTheirDocumentedReading) {
  std::mt19937 rng(11);
  const std::string alphabet = std::string("0123456789--..xX +\xDE\xFD", 20) + '\0';
  const auto random_text = [&] {
    std::string s(std::uniform_int_distribution<std::size_t>(0, 12)(rng), '0');
    for (char& c : s) c = alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(rng)];
    return s;
  };
  const Named routines[] = {{"topla", topla}, {"cikar", cikar}, {"carp", carp}, {"bolm", bolm},
                            {"neg_top", neg_top}, {"neg_cik", neg_cik}, {"neg_carp", neg_carp},
                            {"fl_top", fl_top}, {"fl_cikar", fl_cikar}, {"fl_carp", fl_carp},
                            {"fl_neg_top", fl_neg_top}, {"fl_neg_cik", fl_neg_cik}, {"fl_neg_carp", fl_neg_carp},
                            {"neg_bolm", neg_bolm}, {"fl_gercek_bolm", fl_gercek_bolm},
                            {"fl_neg_gercek_bolm", fl_neg_gercek_bolm}};
  for (int i = 0; i < 2000; ++i) {
    const std::string a = random_text(), b = random_text();
    const std::string ra = documented_reading(a), rb = documented_reading(b);
    for (const Named& r : routines) {
      const std::string got = r.routine(a, b);
      ASSERT_EQ(got, r.routine(ra, rb)) << r.name << " of the texts of " << ra << " and " << rb;
      ASSERT_TRUE(well_formed_result(got)) << r.name << " gave " << got;
    }
    const Division d = divide(a, b), read = divide(ra, rb);
    ASSERT_EQ(d.quotient, read.quotient) << "divide of the texts of " << ra << " and " << rb;
    ASSERT_EQ(d.zero_divisor, read.zero_divisor) << "divide of the texts of " << ra << " and " << rb;
  }
}

}  // namespace
}  // namespace zelvo::decimal::test
