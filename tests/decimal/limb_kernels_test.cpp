// The product and quotient kernels of long numbers against GMP: the transform
// product, the product known only modulo 10^(6L) - 1, the division by reciprocals
// and long division of long quotients, called directly at sizes around their own steps (transform lengths,
// Newton's base case, the wrapped products, the blocks), and carp and bolm just
// below and above the lengths where these kernels take over. Fixed random streams: a
// failure repeats.
#include <gtest/gtest.h>
#include <gmpxx.h>

#include <random>
#include <string>

#include "decimal/decimal.h"
#include "decimal/limb_spans.h"
#include "tests/decimal/binary_case.h"
#include "tests/decimal/gmp_model.h"
#include "tests/decimal/limb_digits.h"

namespace zelvo::decimal::test {
namespace {

using detail::kBase;
using detail::Limb;
using detail::Limbs;

mpz_class to_mpz(const Limbs& x) { return mpz_class(digits_of(x.data(), x.size())); }

Limbs from_mpz(const mpz_class& x) { return detail::limbs_from_digits({x.get_str()}, 0); }

// Limbs of the kinds that stress carries, coefficient sums and quotient estimates.
enum class Shape {
  kRandom,
  kNines,        // every limb kBase - 1: the largest coefficients and carries
  kPowerOfTen,   // 10^17 on top, zeros below: the smallest divisor of its length
  kSmallTop,     // 10^17 on top, random below
  kLargeTop,     // kBase - 1 on top, zeros below
  kSparse,       // mostly zero limbs
};

Limbs make(std::size_t n, Shape shape, std::mt19937_64& rng) {
  Limbs x(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    switch (shape) {
      case Shape::kRandom: x[i] = rng() % kBase; break;
      case Shape::kNines: x[i] = kBase - 1; break;
      case Shape::kSmallTop: x[i] = rng() % kBase; break;
      case Shape::kSparse: x[i] = rng() % 16 == 0 ? rng() % kBase : 0; break;
      default: break;
    }
  }
  if (shape == Shape::kPowerOfTen || shape == Shape::kSmallTop) x[n - 1] = kBase / 10;
  if (shape == Shape::kLargeTop) x[n - 1] = kBase - 1;
  // A divisor's top limb has 18 digits; for the other operands it does no harm.
  if (x[n - 1] < kBase / 10) x[n - 1] += kBase / 10;
  return x;
}

struct ProductCase {
  const char* name;
  std::size_t na, nb;
  Shape shape;
};

class TransformProduct : public ::testing::TestWithParam<ProductCase> {};

TEST_P(TransformProduct, EqualsGmpProduct) {
  const ProductCase& c = GetParam();
  std::mt19937_64 rng(c.na * 7919 + c.nb);
  for (int round = 0; round < 3; ++round) {
    const Limbs a = make(c.na, c.shape, rng), b = make(c.nb, c.shape, rng);
    Limbs out(c.na + c.nb);
    detail::multiply_transform(a.data(), a.size(), b.data(), b.size(), out.data());
    ASSERT_EQ(digits_of(out.data(), out.size()), mpz_class(to_mpz(a) * to_mpz(b)).get_str()) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(Carries, TransformProduct, ::testing::Values(
  ProductCase{"one_limb_each", 1, 1, Shape::kNines},
  ProductCase{"two_limbs_each_the_shortest_length_of_three", 2, 2, Shape::kNines},
  ProductCase{"nines_fill_every_coefficient", 700, 700, Shape::kNines},
  ProductCase{"sparse_limbs", 400, 300, Shape::kSparse},
  ProductCase{"powers_of_ten", 90, 60, Shape::kPowerOfTen}), CaseName{});

// 3 (na + nb) pieces against the length they need, 2^k or 3 * 2^k.
INSTANTIATE_TEST_SUITE_P(Lengths, TransformProduct, ::testing::Values(
  ProductCase{"pieces_fill_a_power_of_two", 200, 141, Shape::kNines},
  ProductCase{"one_limb_past_a_power_of_two", 200, 142, Shape::kNines},
  ProductCase{"pieces_fill_three_times_a_power_of_two", 128, 128, Shape::kNines},
  ProductCase{"one_limb_past_three_times_a_power_of_two", 128, 129, Shape::kNines},
  ProductCase{"unbalanced", 2000, 3, Shape::kRandom},
  ProductCase{"random", 1234, 987, Shape::kRandom}), CaseName{});

// carp's products just below and above the length where the transform takes over
// from Karatsuba (500 limbs, 9,000 digits), checked with their length rules.
TEST(LongProducts, AroundTheTransformThresholdStayExact) {
  std::mt19937_64 rng(11);
  for (std::size_t digits : {8'982u, 9'000u, 9'018u}) {
    std::string a(digits, '0'), b(digits, '9');
    for (char& ch : a) ch = static_cast<char>('0' + rng() % 10);
    a[0] = '7';
    ASSERT_EQ(carp(a, b), expected_product(a, b)) << digits << " digits";
    ASSERT_EQ(carp(a, a), expected_product(a, a)) << digits << " digits";
  }
}

// w - a b with b given by a transform of a length L far below that of a b: only the
// product modulo M = 10^(6L) - 1 is formed, and every difference up to half of M
// comes back with its sign. L is 384 (3 * 2^7) or 512.
struct WrappedCase {
  const char* name;
  int sign;            // of the difference
  const char* head;    // the magnitude's first digits ("" for a zero difference)
  std::size_t digits;  // the magnitude's length, filled up with nines; 0: (M - 1) / 2
};

class WrappedProduct : public ::testing::TestWithParam<WrappedCase> {};

TEST_P(WrappedProduct, GivesTheDifferenceWithItsSign) {
  const WrappedCase& c = GetParam();
  std::mt19937_64 rng(c.digits);
  for (const auto& [nb, length] : {std::pair<std::size_t, std::size_t>{100, 384}, {127, 512}}) {
    const Limbs b = make(nb, Shape::kRandom, rng);
    ASSERT_EQ(detail::transform_length(3 * (b.size() + 2)), length);
    const detail::PieceTransform b_transform = detail::transform_limbs(b.data(), b.size(), length);
    mpz_class difference = 0;
    if (*c.head != '\0') {
      const std::string head(c.head);
      // (M - 1) / 2 = 4999...9, 6L digits: the largest magnitude on either side.
      const std::size_t digits = c.digits == 0 ? 6 * length : c.digits;
      difference = mpz_class(head + std::string(digits - head.size(), '9')) * c.sign;
    }
    int checked = 0;
    for (std::size_t na : {1u, 60u, 120u}) {  // products of 101 to 247 limbs: up to 741 pieces
      const Limbs a = make(na, Shape::kRandom, rng);
      const mpz_class w = to_mpz(a) * to_mpz(b) + difference;
      if (w < 0) continue;
      const Limbs w_limbs = from_mpz(w);
      Limbs magnitude;
      const bool negative = detail::subtract_product_wrapped(w_limbs.data(), w_limbs.size(), a.data(), a.size(),
                                                             b_transform, magnitude);
      EXPECT_EQ(negative, difference < 0) << na << " limbs by " << nb;
      EXPECT_EQ(digits_of(magnitude.data(), magnitude.size()), mpz_class(abs(difference)).get_str())
          << na << " limbs by " << nb;
      ++checked;
    }
    EXPECT_GT(checked, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Differences, WrappedProduct, ::testing::Values(
  WrappedCase{"zero", 1, "", 1},
  WrappedCase{"plus_one", 1, "1", 1},
  WrappedCase{"minus_one", -1, "1", 1},
  WrappedCase{"plus_a_divisor", 1, "3", 1800},
  WrappedCase{"minus_a_divisor", -1, "3", 1800},
  WrappedCase{"plus_half_the_modulus", 1, "4", 0},
  WrappedCase{"minus_half_the_modulus", -1, "4", 0}), CaseName{});

// The division by reciprocals against GMP for dividends that make the remainder 0, 1,
// D - 1 or random, over divisors whose top limbs push the quotient estimate to
// either side.
struct QuotientCase {
  const char* name;
  std::size_t nn, nd;  // limbs
};

class DivisionByReciprocals : public ::testing::TestWithParam<QuotientCase> {};

TEST_P(DivisionByReciprocals, EqualsGmpQuotientAndExactness) {
  const QuotientCase& c = GetParam();
  std::mt19937_64 rng(c.nn * 104729 + c.nd);
  for (Shape divisor : {Shape::kRandom, Shape::kNines, Shape::kPowerOfTen, Shape::kSmallTop, Shape::kLargeTop}) {
    const Limbs d = make(c.nd, divisor, rng);
    const mpz_class dv = to_mpz(d);
    const mpz_class quotient = to_mpz(make(c.nn - c.nd, Shape::kRandom, rng));
    const mpz_class dividends[] = {
        quotient * dv,                                      // remainder 0
        quotient * dv + 1,                                  // remainder 1
        quotient * dv - 1,                                  // remainder D - 1
        quotient * dv + dv - 1,                             // the largest remainder
        to_mpz(make(c.nn, Shape::kRandom, rng)),            // anything
        to_mpz(make(c.nn, Shape::kNines, rng)),             // 10^k - 1
    };
    for (const mpz_class& dividend : dividends) {
      const Limbs n = from_mpz(dividend);
      const detail::Quotient q = detail::divide_by_reciprocal(n.data(), n.size(), d.data(), d.size());
      ASSERT_EQ(digits_of(q.quotient.data(), q.quotient.size()), mpz_class(dividend / dv).get_str())
          << "divisor shape " << static_cast<int>(divisor) << ", dividend of " << n.size() << " limbs";
      ASSERT_EQ(q.exact, dividend % dv == 0) << "divisor shape " << static_cast<int>(divisor);
    }
  }
}

// Reciprocals of up to 48 limbs come from one long division, longer ones from
// Newton's steps.
INSTANTIATE_TEST_SUITE_P(Newton, DivisionByReciprocals, ::testing::Values(
  QuotientCase{"two_limb_divisor", 12, 2},
  QuotientCase{"reciprocal_at_the_base", 90, 46},
  QuotientCase{"one_newton_step", 100, 49},
  QuotientCase{"several_newton_steps", 400, 200}), CaseName{});

// The quotient comes in blocks of half its length (or a third or a quarter, when
// their transforms are shorter), or the divisor's if shorter.
INSTANTIATE_TEST_SUITE_P(Blocks, DivisionByReciprocals, ::testing::Values(
  QuotientCase{"quotient_of_one_limb", 61, 60},
  QuotientCase{"quotient_shorter_than_divisor", 300, 250},
  QuotientCase{"many_blocks", 500, 20}), CaseName{});

// From 400-limb blocks on, the products with the reciprocal and the divisor use kept
// transforms and the remainder is formed modulo 10^(6L) - 1; from 400-limb halves of
// a Newton step on, its error term too. A quotient a little shorter than twice the
// divisor comes in quarters, the cheapest transform lengths there.
INSTANTIATE_TEST_SUITE_P(Wrapped, DivisionByReciprocals, ::testing::Values(
  QuotientCase{"just_below_wrapping", 1594, 798},
  QuotientCase{"wrapped_halves", 1602, 801},
  QuotientCase{"wrapped_blocks_of_the_divisor", 2600, 610},
  QuotientCase{"wrapped_quarters_of_the_quotient", 3633, 1214},
  QuotientCase{"wrapped_newton_error_term", 3700, 1200}), CaseName{});

// Long division of a quotient far longer than its divisor: the signed columns are
// settled in full every 32 quotient limbs, from the lowest column a step has touched.
TEST(LongDivision, LongQuotientsByShortDivisorsEqualGmp) {
  std::mt19937_64 rng(17);
  for (std::size_t nd : {9u, 40u, 200u}) {
    for (Shape divisor : {Shape::kRandom, Shape::kNines, Shape::kPowerOfTen, Shape::kLargeTop}) {
      const Limbs d = make(nd, divisor, rng);
      const mpz_class dv = to_mpz(d);
      const mpz_class multiple = to_mpz(make(1500, Shape::kRandom, rng)) * dv;
      for (const mpz_class& dividend : {mpz_class(multiple), mpz_class(multiple + dv - 1),
                                        to_mpz(make(nd + 1500, Shape::kNines, rng))}) {
        const Limbs n = from_mpz(dividend);
        const detail::Quotient q = detail::divide_long_limbs(n.data(), n.size(), d.data(), d.size());
        ASSERT_EQ(digits_of(q.quotient.data(), q.quotient.size()), mpz_class(dividend / dv).get_str()) << nd << " limbs";
        ASSERT_EQ(q.exact, dividend % dv == 0) << nd << " limbs";
      }
    }
  }
}

// bolm's long quotients just below and above the lengths where the division by
// reciprocals takes over from long division (800 limbs in both the divisor and the
// quotient scaled by 10^17), with its text and truncation rules.
TEST(LongQuotients, AroundTheReciprocalThresholdStayExact) {
  std::mt19937_64 rng(13);
  for (std::size_t limbs : {799u, 800u, 801u}) {
    std::string b(18 * limbs, '0'), a(2 * 18 * limbs - 17, '0');
    for (char& ch : b) ch = static_cast<char>('0' + rng() % 10);
    for (char& ch : a) ch = static_cast<char>('0' + rng() % 10);
    b[0] = '3';
    a[0] = '8';
    bool zero_divisor = false;
    ASSERT_EQ(bolm(a, b), expected_quotient(a, b, zero_divisor)) << limbs << " limbs";
    // The same divisor into its own multiple: an exact quotient, no fraction.
    const std::string multiple = mpz_class(mpz_class(b) * mpz_class(a.substr(0, a.size() - b.size()))).get_str();
    ASSERT_EQ(bolm(multiple, b), expected_quotient(multiple, b, zero_divisor)) << limbs << " limbs";
  }
}

}  // namespace
}  // namespace zelvo::decimal::test
