// Division: truncation after 17 fraction digits, the result texts, and the zero
// divisor that divide reports.
#include <gtest/gtest.h>

#include "decimal/decimal.h"
#include "decimal/well_formed.h"
#include "tests/decimal/binary_case.h"

namespace zelvo::decimal::test {
namespace {

class Quotients : public ::testing::TestWithParam<BinaryCase> {};

// Each row runs twice: through the routine it names and through divide. The quotient of divide is
// compared only for bolm rows; rows that call another routine directly check just its text and the
// flag.
TEST_P(Quotients, GiveExactTextAndNoZeroDivisor) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(c.routine(c.a, c.b), c.expected);
  const Division d = divide(c.a, c.b);
  EXPECT_FALSE(d.zero_divisor);
  if (c.routine == bolm) {
    EXPECT_EQ(d.quotient, c.expected);
  }
}

// Operands with a point are scaled to whole numbers of the same ratio: 1.5 / 0.5 is 15 / 5 = 3,
// and 10 / 2.5 is 100 / 25 = 4. Zeros that belong to a whole quotient must stay, so 100 / 10 is
// 10, not 1.
INSTANTIATE_TEST_SUITE_P(ExactQuotient, Quotients, ::testing::Values(
  BinaryCase{"integer", bolm, "100", "4", "25"},
  BinaryCase{"zero_dividend", bolm, "0", "5", "0"},
  BinaryCase{"by_one", bolm, "123456789", "1", "123456789"},
  BinaryCase{"trailing_zero_of_quotient_kept", bolm, "100", "10", "10"},
  BinaryCase{"unit_of_a_rate", bolm, "13650", "100", "136.5"},
  BinaryCase{"points_scaled_away", bolm, "1.5", "0.5", "3"},
  BinaryCase{"divisor_with_point", bolm, "10", "2.5", "4"},
  BinaryCase{"tiny_divisor", bolm, "2", "0.0000001", "20000000"},
  BinaryCase{"zero_fraction_of_dividend", bolm, "1.000", "0.5", "2"},
  BinaryCase{"direct_call", fl_gercek_bolm, "1.5", "0.5", "3"}), CaseName{});

// Digits after the 17th are cut, not rounded: 2 / 3 ends in 6, not 7. A quotient of 1 / 10^18 has
// no digit left within that range, yet its text is 0.0 and not 0.
INSTANTIATE_TEST_SUITE_P(Truncation, Quotients, ::testing::Values(
  BinaryCase{"thirds", bolm, "10", "3", "3.33333333333333333"},
  BinaryCase{"last_digit_not_rounded", bolm, "2", "3", "0.66666666666666666"},
  BinaryCase{"sevenths", bolm, "22", "7", "3.14285714285714285"},
  BinaryCase{"two_integer_digits", bolm, "100", "7", "14.28571428571428571"},
  BinaryCase{"trailing_zeros_removed", bolm, "7", "100", "0.07"},
  BinaryCase{"eighth", bolm, "1", "8", "0.125"},
  BinaryCase{"below_last_digit", bolm, "1", "1000000000000000000", "0.0"},
  BinaryCase{"leading_zeros_of_dividend", bolm, "0010", "3", "3.33333333333333333"},
  BinaryCase{"scaled_operands", bolm, "1", "0.03", "33.33333333333333333"}), CaseName{});

// The sign comes from the operands, not from the value, so 0 / -5 is -0. Digits are cut from the
// magnitude, which takes negative quotients towards zero.
INSTANTIATE_TEST_SUITE_P(Signs, Quotients, ::testing::Values(
  BinaryCase{"negative_dividend", bolm, "-10", "3", "-3.33333333333333333"},
  BinaryCase{"both_negative", bolm, "-10", "-3", "3.33333333333333333"},
  BinaryCase{"zero_over_negative", bolm, "0", "-5", "-0"},
  BinaryCase{"negative_with_point", bolm, "-1.5", "0.5", "-3"},
  BinaryCase{"both_negative_with_point", bolm, "-1.5", "-0.5", "3"},
  BinaryCase{"direct_neg_bolm", neg_bolm, "-10", "3", "-3.33333333333333333"},
  BinaryCase{"direct_fl_neg_gercek_bolm", fl_neg_gercek_bolm, "-1.5", "0.5", "-3"}),
  CaseName{});

class ZeroDivisor : public ::testing::TestWithParam<BinaryCase> {};

// The text alone cannot reveal a zero divisor: 5 / 0 and 0 / 5 both give 0. Callers must look at
// the flag, and both versions of divide have to agree on flag and text.
TEST_P(ZeroDivisor, IsReportedByDivide) {
  const BinaryCase& c = GetParam();
  EXPECT_EQ(c.routine(c.a, c.b), c.expected);
  const Division d = divide(c.a, c.b);
  EXPECT_TRUE(d.zero_divisor);
  EXPECT_EQ(d.quotient, c.expected);
  const Division w = well_formed::divide(c.a, c.b);
  EXPECT_TRUE(w.zero_divisor);
  EXPECT_EQ(w.quotient, c.expected);
}

// A zero divisor must be recognised in any spelling, such as 00, 0.0 or -0. The sign rule still
// holds: -5 / 0 gives -0, and -5 / -0 gives 0.
INSTANTIATE_TEST_SUITE_P(AnyForm, ZeroDivisor, ::testing::Values(
  BinaryCase{"zero", bolm, "5", "0", "0"},
  BinaryCase{"zeros", bolm, "5", "00", "0"},
  BinaryCase{"zero_with_point", bolm, "5", "0.0", "0"},
  BinaryCase{"negative_zero", bolm, "5", "-0", "-0"},
  BinaryCase{"negative_dividend", bolm, "-5", "0", "-0"},
  BinaryCase{"both_negative", bolm, "-5", "-0", "0"},
  BinaryCase{"zero_by_zero", bolm, "0", "0", "0"},
  BinaryCase{"negative_with_point", bolm, "-1.5", "0.00", "-0"}), CaseName{});

TEST(ZeroDivisor, BelongsToItsOwnDivisionOnly) {
  // Each answer is its own: one division by zero says nothing of the next.
  EXPECT_TRUE(divide("1", "0").zero_divisor);
  // Run straight after a division by zero, this would fail if the flag were kept between calls.
  EXPECT_FALSE(divide("10", "4").zero_divisor);
  EXPECT_FALSE(well_formed::divide("0", "5").zero_divisor);  // a zero quotient is no zero divisor
}

// The result has no point; the caller has to place it before the last 17 digits. For 12 / 13 the
// two-digit remainder gives 00 and then 92307692307692307, which stands for 0.92307692307692307.
TEST(FlBolm, GivesOneDigitPerRemainderDigitPlusSeventeen) {
  EXPECT_EQ(fl_bolm("1", "3"), "033333333333333333");
  EXPECT_EQ(fl_bolm("12", "13"), "0092307692307692307");
  EXPECT_EQ(fl_bolm("1", "8"), "012500000000000000");
}

}  // namespace
}  // namespace zelvo::decimal::test
