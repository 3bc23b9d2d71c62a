// Every routine against exact GMP values on thousands of random operands of 1 to 999
// characters, with and without sign and point: sums, differences and products
// exact, quotients truncated after 17 fraction digits, and each routine's length,
// sign and point rules (tests/decimal/gmp_model.h). Fixed random streams: a failure repeats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "decimal/decimal.h"
#include "decimal/well_formed.h"
#include "tests/decimal/binary_case.h"
#include "tests/decimal/gmp_model.h"

namespace zelvo::decimal::test {
namespace {

class OperandMaker {
 public:
  explicit OperandMaker(unsigned stream) : rng_(stream) {}

  // Digits of every kind: random, runs of nines and zeros (carries and borrows
  // through the whole number), powers of ten, sparse digits (whole limbs of zeros
  // inside the number), leading zeros.
  std::string digits(std::size_t n) {
    std::string s(n, '0');
    switch (pick(7)) {
      case 0:
        s.assign(n, '9');
        break;
      case 1:
        s[0] = '1';
        break;
      case 2:  // runs
        for (std::size_t i = 0; i < n;) {
          const char c = "09"[pick(2)];
          for (std::size_t k = pick(20) + 1; k > 0 && i < n; --k) s[i++] = c;
        }
        break;
      case 3:  // sparse
        for (char& c : s) c = pick(40) == 0 ? static_cast<char>('1' + pick(9)) : '0';
        break;
      default:
        for (char& c : s) c = static_cast<char>('0' + pick(10));
    }
    if (pick(4) == 0) {
      for (std::size_t i = 0, zeros = pick(n); i < zeros; ++i) s[i] = '0';
    }
    return s;
  }

  // A valid operand of 1 to max_length characters; lengths spread evenly on a
  // logarithmic scale so that short and long operands both come often.
  std::string operand(std::size_t max_length, bool allow_sign = true, bool allow_point = true,
                      std::size_t min_length = 1) {
    const double spread = std::uniform_real_distribution<double>(std::log(static_cast<double>(min_length)),
                                                                 std::log(static_cast<double>(max_length)))(rng_);
    std::size_t length = std::clamp(static_cast<std::size_t>(std::exp(spread)), min_length, max_length);
    std::string s;
    if (allow_sign && length >= 2 && pick(3) == 0) {
      s += '-';
      --length;
    }
    if (allow_point && length >= 3 && pick(2) == 0) {
      const std::size_t int_len = 1 + pick(length - 2);
      return s + digits(int_len) + "." + digits(length - 1 - int_len);
    }
    return s + digits(length);
  }

  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

 private:
  std::mt19937_64 rng_;
};

bool has_point(const std::string& s) { return s.find('.') != std::string::npos; }
bool negative(const std::string& s) { return !s.empty() && s[0] == '-'; }

// The entry point, its twin for operands known to be in the grammar (every operand
// made here is), and the routines of its family that the operands may be handed to
// directly: the signed one for a negative operand, the fractional one for a point.
std::vector<Named> family(const std::string& a, const std::string& b, Named entry, Named well_formed,
                          Named if_signed, Named if_point, Named if_signed_point) {
  const bool points = has_point(a) || has_point(b), signs = negative(a) || negative(b);
  std::vector<Named> routines{entry, well_formed};
  if (signs) routines.push_back(if_signed);
  if (points) routines.push_back(if_point);
  if (points && signs) routines.push_back(if_signed_point);
  return routines;
}

constexpr int kPairs = 3000;
constexpr std::size_t kMaxLength = 999;

TEST(GmpProperty, SumsAreExactWithTheirLengths) {
  OperandMaker make(1);
  for (int i = 0; i < kPairs; ++i) {
    const std::string a = make.operand(kMaxLength), b = make.operand(kMaxLength);
    const std::string expected = expected_sum(a, b);
    for (const Named& r : family(a, b, {"topla", topla}, {"well_formed::topla", well_formed::topla},
                                 {"neg_top", neg_top}, {"fl_top", fl_top},
                                 {"fl_neg_top", fl_neg_top}))
      ASSERT_EQ(r.routine(a, b), expected) << r.name << "(" << a << ", " << b << ")";
  }
}

TEST(GmpProperty, DifferencesAreExactWithTheirLengths) {
  OperandMaker make(2);
  for (int i = 0; i < kPairs; ++i) {
    const std::string a = make.operand(kMaxLength), b = make.operand(kMaxLength);
    const std::string expected = expected_difference(a, b);
    for (const Named& r : family(a, b, {"cikar", cikar}, {"well_formed::cikar", well_formed::cikar},
                                 {"neg_cik", neg_cik}, {"fl_cikar", fl_cikar},
                                 {"fl_neg_cik", fl_neg_cik}))
      ASSERT_EQ(r.routine(a, b), expected) << r.name << "(" << a << ", " << b << ")";
  }
}

TEST(GmpProperty, ProductsAreExactWithTheirLengths) {
  OperandMaker make(3);
  for (int i = 0; i < kPairs; ++i) {
    const std::string a = make.operand(kMaxLength), b = make.operand(kMaxLength);
    const std::string expected = expected_product(a, b);
    for (const Named& r : family(a, b, {"carp", carp}, {"well_formed::carp", well_formed::carp},
                                 {"neg_carp", neg_carp}, {"fl_carp", fl_carp},
                                 {"fl_neg_carp", fl_neg_carp}))
      ASSERT_EQ(r.routine(a, b), expected) << r.name << "(" << a << ", " << b << ")";
  }
}

TEST(GmpProperty, QuotientsAreTruncatedAfterSeventeenDigits) {
  OperandMaker make(4);
  for (int i = 0; i < kPairs; ++i) {
    const std::string a = make.operand(kMaxLength), b = make.operand(kMaxLength);
    bool zero_divisor = false;
    const std::string expected = expected_quotient(a, b, zero_divisor);
    for (const Named& r : family(a, b, {"bolm", bolm}, {"well_formed::bolm", well_formed::bolm},
                                 {"neg_bolm", neg_bolm}, {"fl_gercek_bolm", fl_gercek_bolm},
                                 {"fl_neg_gercek_bolm", fl_neg_gercek_bolm}))
      ASSERT_EQ(r.routine(a, b), expected) << r.name << "(" << a << ", " << b << ")";
    for (const Division& d : {divide(a, b), well_formed::divide(a, b)}) {
      ASSERT_EQ(d.quotient, expected) << "divide(" << a << ", " << b << ")";
      ASSERT_EQ(d.zero_divisor, zero_divisor) << "divide(" << a << ", " << b << ")";
    }
  }
}

// Conversions divide by a short rate; the quotient is as long as the amount.
TEST(GmpProperty, QuotientsByShortDivisorsAreTruncated) {
  OperandMaker make(5);
  for (int i = 0; i < kPairs; ++i) {
    const std::string a = make.operand(kMaxLength, false), b = make.operand(19, false);
    bool zero_divisor = false;
    ASSERT_EQ(bolm(a, b), expected_quotient(a, b, zero_divisor)) << a << " / " << b;
  }
}

TEST(GmpProperty, FractionDigitsOfARemainder) {
  OperandMaker make(6);
  for (int i = 0; i < kPairs; ++i) {
    const std::string r = make.digits(1 + make.pick(kMaxLength)), b = make.digits(1 + make.pick(kMaxLength));
    if (b.find_first_not_of('0') == std::string::npos) continue;
    ASSERT_EQ(fl_bolm(r, b), expected_fraction_digits(r, b)) << r << " / " << b;
  }
}

// Beyond 999 characters nothing is refused: long products and quotients take the
// other multiplication and division paths and stay exact.
TEST(GmpProperty, LongOperandsStayExact) {
  OperandMaker make(7);
  for (int i = 0; i < 60; ++i) {
    const std::string a = make.operand(6000, true, true, 1000), b = make.operand(6000, true, true, 1000);
    ASSERT_EQ(carp(a, b), expected_product(a, b)) << a << " * " << b;
    ASSERT_EQ(topla(a, b), expected_sum(a, b)) << a << " + " << b;
    bool zero_divisor = false;
    const std::string dividend = a + make.digits(make.pick(3000));
    ASSERT_EQ(bolm(dividend, b), expected_quotient(dividend, b, zero_divisor)) << dividend << " / " << b;
  }
}

}  // namespace
}  // namespace zelvo::decimal::test
