// Addition, subtraction and multiplication of operands with a point, and the text
// routines they use.
#include <gtest/gtest.h>

#include "decimal/decimal.h"
#include "tests/decimal/binary_case.h"

namespace zelvo::decimal::test {
namespace {

class FractionOps : public ::testing::TestWithParam<BinaryCase> {};

// Texts are compared, not values: 3.75 would fail where 003.75 is expected, so a change that only
// tidies zeros breaks these rows.
TEST_P(FractionOps, GivesExactText) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(c.routine(c.a, c.b), c.expected);
}

// In these rows the integer part comes out two digits longer than the longer integer part of the
// operands: 1.5 + 2.25 gives 003.75 and 99.99 + 0.01 gives 0100.00. Zeros at the end of the
// fraction stay as well.
INSTANTIATE_TEST_SUITE_P(AdditionKeepsAllZeros, FractionOps, ::testing::Values(
  BinaryCase{"longer_second_fraction", topla, "1.5", "2.25", "003.75"},
  BinaryCase{"fraction_carry", topla, "9.9", "0.1", "010.0"},
  BinaryCase{"halves", topla, "0.5", "0.5", "001.0"},
  BinaryCase{"carry_through_both_parts", topla, "99.99", "0.01", "0100.00"},
  BinaryCase{"integer_and_zero_fraction", topla, "0", "0.0", "000.0"},
  BinaryCase{"three_fraction_digits", topla, "12.345", "0.7", "0013.045"},
  BinaryCase{"fraction_carry_into_integer", topla, "0.5", "0.75", "001.25"},
  BinaryCase{"direct_call", fl_top, "1.5", "2.25", "003.75"}), CaseName{});

INSTANTIATE_TEST_SUITE_P(Subtraction, FractionOps, ::testing::Values(
  BinaryCase{"both_parts_larger", cikar, "12.5", "3.25", "09.25"},
  BinaryCase{"both_parts_larger_short", cikar, "1.5", "0.25", "1.25"},
  BinaryCase{"fraction_borrow", cikar, "2.25", "1.5", "0.75"},
  BinaryCase{"zero_fraction_kept", cikar, "2.5", "1.5", "1.0"},
  BinaryCase{"negative_result", cikar, "0.25", "1.5", "-1.25"},
  BinaryCase{"negative_keeps_joined_zeros", cikar, "10.25", "10.5", "-00.25"},
  BinaryCase{"normalised_integer_parts", cikar, "100.5", "99.75", "000.75"},
  BinaryCase{"integer_minus_fraction", cikar, "2", "0.5", "1.5"},
  BinaryCase{"equal_values_point_and_integer", cikar, "1.0", "1", "0"},
  BinaryCase{"equal_values", cikar, "0.5", "0.5", "0"},
  BinaryCase{"direct_call", fl_cikar, "12.5", "3.25", "09.25"}), CaseName{});

// Equal signs follow the addition form, with its extra zeros behind the minus. Opposite signs
// subtract the smaller magnitude from the larger and take the form of a subtraction. Leading zeros
// of the operands do not count there: -01.5 + 002.25 is 0.75, not 000.75.
INSTANTIATE_TEST_SUITE_P(SignedAddition, FractionOps, ::testing::Values(
  BinaryCase{"both_negative", topla, "-0.5", "-0.25", "-000.75"},
  BinaryCase{"both_negative_zero_fraction", topla, "-1.5", "-2.5", "-004.0"},
  BinaryCase{"positive_larger", topla, "1.5", "-0.25", "1.25"},
  BinaryCase{"negative_larger", topla, "-1.5", "1.25", "-0.25"},
  BinaryCase{"small_positive_larger", topla, "0.5", "-0.25", "0.25"},
  BinaryCase{"leading_zeros_normalised", topla, "-01.5", "002.25", "0.75"},
  BinaryCase{"cancel_out", topla, "-1.5", "1.5", "0"},
  BinaryCase{"negative_first_smaller", topla, "-1.25", "1.5", "0.25"},
  BinaryCase{"negative_second_larger", topla, "-0.5", "0.25", "-0.25"},
  BinaryCase{"direct_call", fl_neg_top, "-1.5", "1.25", "-0.25"}), CaseName{});

// Subtracting a value of the other sign is an addition of magnitudes and has that form: 1.5 -
// -1.25 is 002.75. Equal magnitudes give 0 only if the signs agree too, so 1.5 - -1.5 must be
// 003.0.
INSTANTIATE_TEST_SUITE_P(SignedSubtraction, FractionOps, ::testing::Values(
  BinaryCase{"minus_negative_adds", cikar, "1.5", "-1.25", "002.75"},
  BinaryCase{"negative_minus_positive", cikar, "-1.5", "0.25", "-001.75"},
  BinaryCase{"both_negative_positive_result", cikar, "-0.25", "-1.5", "1.25"},
  BinaryCase{"both_negative_negative_result", cikar, "-0.5", "-0.25", "-0.25"},
  BinaryCase{"equal_magnitudes_add", cikar, "1.5", "-1.5", "003.0"},
  BinaryCase{"negative_minus_equal_positive", cikar, "-1.25", "1.25", "-002.50"},
  BinaryCase{"direct_call", fl_neg_cik, "1.5", "-1.25", "002.75"}), CaseName{});

// Zeros are treated differently before and after the product. The operand 0.10 is trimmed first,
// so 0.10 * 0.5 is 0.05 and not 0.050, but the product 0.5 * 0.2 keeps its zero as 0.10. A
// fraction of nothing but zeros is dropped with its point: 1.5 * 2 is 003.
INSTANTIATE_TEST_SUITE_P(Multiplication, FractionOps, ::testing::Values(
  BinaryCase{"both_below_one", carp, "0.5", "0.5", "0.25"},
  BinaryCase{"both_below_one_longer", carp, "0.05", "0.5", "0.025"},
  BinaryCase{"trailing_zero_of_operand_trimmed", carp, "0.10", "0.5", "0.05"},
  BinaryCase{"below_one_product_not_trimmed", carp, "0.5", "0.2", "0.10"},
  BinaryCase{"zero_fraction_dropped", carp, "1.5", "2", "003"},
  BinaryCase{"both_with_integer_part", carp, "1.5", "1.5", "002.25"},
  BinaryCase{"integer_times_fraction", carp, "2", "0.5", "001"},
  BinaryCase{"first_integer_part_zero", carp, "0.5", "2.5", "01.25"},
  BinaryCase{"long_fraction", carp, "123", "0.001", "00000.123"},
  BinaryCase{"times_zero", carp, "2.25", "0", "000"},
  BinaryCase{"zero_with_point", carp, "0.0", "0.5", "0"},
  BinaryCase{"point_zero_dropped", carp, "2.0", "3", "006"},
  BinaryCase{"direct_call", fl_carp, "0.5", "2.5", "01.25"}), CaseName{});

// A zero product carries no minus, unlike a zero quotient, which keeps the sign of its operands.
INSTANTIATE_TEST_SUITE_P(SignedMultiplication, FractionOps, ::testing::Values(
  BinaryCase{"one_negative", carp, "-0.5", "2.5", "-01.25"},
  BinaryCase{"both_negative", carp, "-0.5", "-2.5", "01.25"},
  BinaryCase{"zero_product_loses_sign", carp, "-0.5", "0", "000"},
  BinaryCase{"direct_call", fl_neg_carp, "-0.5", "2.5", "-01.25"}), CaseName{});

TEST(TrimTrailingZeros, NeverEmptiesAGroup) {
  EXPECT_EQ(trim_trailing_zeros("000.0"), "000.0");
  EXPECT_EQ(trim_trailing_zeros("01.00"), "01.0");
  EXPECT_EQ(trim_trailing_zeros("0"), "0");
  // The routine does not know whether its text is a whole number or just fraction digits. As a
  // fraction, 50 and 5 mean the same; a whole number passed without a point would change its
  // value.
  EXPECT_EQ(trim_trailing_zeros("50"), "5");
  EXPECT_EQ(trim_trailing_zeros("00"), "0");
  EXPECT_EQ(trim_trailing_zeros("3.14000"), "3.14");
}

// Only the zero fraction and its point go. Leading zeros stay, and a text without a point comes
// back unchanged, so the zeros of 100 are not at risk here.
TEST(DropZeroFraction, CutsOnlyAZeroFraction) {
  EXPECT_EQ(drop_zero_fraction("000.0"), "000");
  EXPECT_EQ(drop_zero_fraction("0.00"), "0");
  EXPECT_EQ(drop_zero_fraction("01.25"), "01.25");
  EXPECT_EQ(drop_zero_fraction("100"), "100");
}

TEST(InsertPoint, PutsThePointBeforeTheLastDigits) {
  EXPECT_EQ(insert_point("0075", 2), "00.75");
  EXPECT_EQ(insert_point("-0025", 2), "-00.25");
  // The edges of the count: 0 leaves the point at the end, and a count beyond the length puts it
  // in front without filling up with zeros. A caller that needs 0.00012 must supply the zeros
  // itself.
  EXPECT_EQ(insert_point("12", 0), "12.");
  EXPECT_EQ(insert_point("12", 5), ".12");
}

TEST(FlBuyuk, ComparesFractionsAndPadsTheShorter) {
  std::string a = "5", b = "25";
  EXPECT_EQ(fl_buyuk(a, b), 1);
  EXPECT_EQ(a, "50");
  EXPECT_EQ(b, "25");
  a = "10";
  b = "1";
  EXPECT_EQ(fl_buyuk(a, b), 0);
  a = "09";
  b = "1";
  EXPECT_EQ(fl_buyuk(a, b), 2);
}

// Kind 1 cuts the first operand, 2 the second and 3 both. The operands keep their integer parts,
// and one that is not cut gets the fraction 0, not an empty text.
TEST(SplitFraction, CutsTheOperandsTheKindNames) {
  std::string a = "12.50", b = "3", fa, fb;
  split_fraction(a, b, fa, fb, 1);
  EXPECT_EQ(a, "12");
  EXPECT_EQ(fa, "50");
  EXPECT_EQ(b, "3");
  EXPECT_EQ(fb, "0");

  a = "1.5";
  b = "2.25";
  split_fraction(a, b, fa, fb, 3);
  EXPECT_EQ(a + "|" + fa + "|" + b + "|" + fb, "1|5|2|25");

  // The fraction strings still hold 5 and 25 from the call before, so this also shows that the
  // fraction of an uncut operand is set to 0 and not left as it was.
  a = "7";
  b = "0.125";
  split_fraction(a, b, fa, fb, 2);
  EXPECT_EQ(a + "|" + fa + "|" + b + "|" + fb, "7|0|0|125");
}

}  // namespace
}  // namespace zelvo::decimal::test
