// Integer addition, subtraction and multiplication, their signed forms, and the
// normalisation and comparison routines they rest on.
#include <gtest/gtest.h>

#include "decimal/decimal.h"
#include "tests/decimal/binary_case.h"

namespace zelvo::decimal::test {
namespace {

// One fixture serves addition, subtraction and multiplication, signed or not, because each case
// carries the routine to call along with its operands.
class IntegerOps : public ::testing::TestWithParam<BinaryCase> {};

// The comparison is on text, not value: "8" would fail where "08" is expected, so the cases pin
// padding and sign as well as digits.
TEST_P(IntegerOps, GivesExactText) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(c.routine(c.a, c.b), c.expected);
}

// An unsigned sum is one digit longer than the longer operand text, whether or not a carry fills
// that column. "5" + "3" gives "08", while "999" + "1" fills it and gives "1000". Leading zeros of
// the operands count as length.
INSTANTIATE_TEST_SUITE_P(AdditionLength, IntegerOps, ::testing::Values(
  BinaryCase{"carry_column_kept_as_zero", topla, "5", "3", "08"},
  BinaryCase{"carry_into_new_digit", topla, "999", "1", "1000"},
  BinaryCase{"shorter_first_operand", topla, "123", "4567", "04690"},
  BinaryCase{"leading_zeros_count", topla, "007", "3", "0010"},
  BinaryCase{"zero_plus_zero", topla, "0", "0", "00"},
  BinaryCase{"nine_plus_one", topla, "9", "1", "10"}), CaseName{});

// A difference has no extra column: it is as long as the longer operand text, with the minus added
// in front. "3" - "100" is therefore "-097", and equal values give as many zeros as the longer
// text has digits.
INSTANTIATE_TEST_SUITE_P(SubtractionLength, IntegerOps, ::testing::Values(
  BinaryCase{"larger_second_operand", cikar, "3", "5", "-2"},
  BinaryCase{"larger_second_keeps_its_zeros", cikar, "3", "100", "-097"},
  BinaryCase{"borrow_keeps_length", cikar, "100", "1", "099"},
  BinaryCase{"equal_values", cikar, "5", "5", "0"},
  BinaryCase{"equal_values_longer_text", cikar, "05", "5", "00"}), CaseName{});

// A product is as long as both texts together plus one: "0012" * "3" has 4 + 1 + 1 = 6 digits,
// "000036". A zero product is padded in the same way.
INSTANTIATE_TEST_SUITE_P(MultiplicationLength, IntegerOps, ::testing::Values(
  BinaryCase{"two_digits", carp, "12", "34", "00408"},
  BinaryCase{"nines", carp, "99", "99", "09801"},
  BinaryCase{"one_digit", carp, "5", "3", "015"},
  BinaryCase{"zero_operand", carp, "0", "5", "000"},
  BinaryCase{"leading_zeros_count", carp, "0012", "3", "000036"},
  BinaryCase{"zero_times_zero", carp, "0", "0", "000"}), CaseName{});

// Once an operand is negative, leading zeros no longer count: "12" + "-012" gives two zeros, not
// three. Two negative operands keep the extra carry column and the minus, even for a zero sum.
// With mixed signs the magnitudes are subtracted, so there is no extra column.
INSTANTIATE_TEST_SUITE_P(SignedAddition, IntegerOps, ::testing::Values(
  BinaryCase{"negative_larger", topla, "-5", "3", "-2"},
  BinaryCase{"positive_larger", topla, "-3", "5", "2"},
  BinaryCase{"both_negative", topla, "-5", "-3", "-08"},
  BinaryCase{"cancel_out", topla, "5", "-5", "0"},
  BinaryCase{"cancel_out_after_normalising", topla, "12", "-012", "00"},
  BinaryCase{"minus_ones", topla, "-1", "-1", "-02"},
  BinaryCase{"negative_zeros", topla, "-0", "-0", "-00"},
  BinaryCase{"direct_call", neg_top, "-5", "3", "-2"}), CaseName{});

// Opposite signs turn the subtraction into an addition, so the carry column appears: "3" - "-5" is
// "08". Two negative operands remain a real subtraction without it, and "-0" - "-0" has no minus,
// unlike the sum of the same operands.
INSTANTIATE_TEST_SUITE_P(SignedSubtraction, IntegerOps, ::testing::Values(
  BinaryCase{"negative_minus_positive", cikar, "-3", "5", "-08"},
  BinaryCase{"positive_minus_negative", cikar, "3", "-5", "08"},
  BinaryCase{"carry_into_new_digit", cikar, "5", "-5", "10"},
  BinaryCase{"both_negative_result_positive", cikar, "-3", "-5", "2"},
  BinaryCase{"both_negative_result_negative", cikar, "-5", "-3", "-2"},
  BinaryCase{"both_negative_equal", cikar, "-5", "-5", "0"},
  BinaryCase{"negative_zeros", cikar, "-0", "-0", "0"},
  BinaryCase{"direct_call", neg_cik, "-3", "5", "-08"}), CaseName{});

// The minus is not part of the length: "-2" * "3" has 1 + 1 + 1 = 3 digits after it. A zero
// product drops the sign but keeps its zeros.
INSTANTIATE_TEST_SUITE_P(SignedMultiplication, IntegerOps, ::testing::Values(
  BinaryCase{"one_negative", carp, "-2", "3", "-006"},
  BinaryCase{"both_negative", carp, "-2", "-3", "006"},
  BinaryCase{"negative_zero_operand", carp, "-0", "5", "000"},
  BinaryCase{"zero_product_loses_sign", carp, "-5", "0", "000"},
  BinaryCase{"negative_zeros", carp, "-0", "-0", "000"},
  BinaryCase{"direct_call", neg_carp, "-2", "3", "-006"}), CaseName{});

struct TextCase {
  const char* name;
  const char* input;
  const char* expected;
};

class Normalise : public ::testing::TestWithParam<TextCase> {};

TEST_P(Normalise, RemovesLeadingZerosOnly) {
  EXPECT_EQ(ayik(GetParam().input), GetParam().expected);
}

// One zero stays in front of a point if there was one, but none is added to ".5". A zero without a
// point loses its minus, while "-0.0" keeps it, and a lone "-" comes back unchanged.
INSTANTIATE_TEST_SUITE_P(Ayik, Normalise, ::testing::Values(
  TextCase{"integer", "0050", "50"},
  TextCase{"all_zeros", "000", "0"},
  TextCase{"zero_kept_before_point", "000.5", "0.5"},
  TextCase{"zero_fraction_kept", "0.0", "0.0"},
  TextCase{"trailing_zeros_kept", "0012.50", "12.50"},
  TextCase{"trailing_zero_and_leading_zeros", "000.50", "0.50"},
  TextCase{"no_integer_digit", ".5", ".5"},
  TextCase{"negative_zero_before_point", "-000.5", "-0.5"},
  TextCase{"negative_with_point", "-012.5", "-12.5"},
  TextCase{"negative_no_integer_digit", "-.5", "-.5"},
  TextCase{"negative_zero_fraction", "-0.0", "-0.0"},
  TextCase{"negative_zero", "-0", "0"},
  TextCase{"negative_one_digit", "-5", "-5"},
  TextCase{"lone_minus", "-", "-"},
  TextCase{"negative_zeros", "-000", "0"},
  TextCase{"negative_integer", "-007", "-7"},
  TextCase{"already_normal", "123", "123"}), CaseName{});

// The operands are named variables because the call rewrites them: "0012" has become "12"
// afterwards.
TEST(CompareSigned, OrdersValuesAndNormalisesBothOperands) {
  std::string a = "0012", b = "12";
  EXPECT_EQ(compare_signed(a, b), 0);
  EXPECT_EQ(a, "12");
  EXPECT_EQ(b, "12");

  // The result is 0 for equal values, 1 when the first is larger and 2 when the second is. Among
  // negative numbers the longer one is the smaller, so "-9" against "-10" gives 1.
  struct Row { const char* a; const char* b; int expected; };
  for (const Row& r : {Row{"9", "10", 2}, Row{"10", "9", 1}, Row{"-1", "0", 2},
                       Row{"0", "-1", 1}, Row{"-9", "-10", 1}, Row{"-10", "-9", 2},
                       Row{"-007", "-7", 0}, Row{"123", "124", 2}, Row{"-124", "-123", 2}}) {
    // Fresh strings for each row, since the comparison modifies what it is given.
    std::string x = r.a, y = r.b;
    EXPECT_EQ(compare_signed(x, y), r.expected) << r.a << " vs " << r.b;
  }
}

// The answer depends on the text, not the value: "0.0" counts as nonzero just because it has a
// point.
TEST(IsNonzero, AnIntegerTextOfZerosIsZeroButAPointIsNot) {
  for (const char* zero : {"0", "00", "-0", "-000"}) EXPECT_FALSE(is_nonzero(zero)) << zero;
  for (const char* nonzero : {"0.0", "0.00", "-0.0", "1", "-10"})
    EXPECT_TRUE(is_nonzero(nonzero)) << nonzero;
}

// Both classes add 1 for the first operand and 2 for the second, so 3 means both and 0 neither. A
// minus counts only in front, which is why "1-" gives 0, whereas a point counts at any position,
// as in "12.5".
TEST(Classes, LookAtFirstCharacterForSignAndWholeTextForPoint) {
  EXPECT_EQ(sign_class("-1", "-2"), 3);
  EXPECT_EQ(sign_class("-1", "10"), 1);
  EXPECT_EQ(sign_class("1", "-2"), 2);
  EXPECT_EQ(sign_class("1-", "2"), 0);
  EXPECT_EQ(point_class("1.5", "2.5"), 3);
  EXPECT_EQ(point_class("12.5", "100"), 1);
  EXPECT_EQ(point_class("1", "2.5"), 2);
  EXPECT_EQ(point_class("1", "2"), 0);
}

}  // namespace
}  // namespace zelvo::decimal::test
