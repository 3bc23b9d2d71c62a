// The short forms against the text routines (themselves checked against GMP): on every
// pair of short non-negative operands where a short result comes back, it is exactly
// ayik of the text routine's result; a zero divisor gives no short result (divide tells it).
#include "decimal/small_decimal.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "decimal/decimal.h"

namespace zelvo::decimal::test {
namespace {

using SmallRoutine = std::function<std::optional<SmallDecimal>(const SmallDecimal&, const SmallDecimal&)>;
using TextRoutine = std::function<std::string(std::string_view, std::string_view)>;

struct Operation {
  const char* name;
  SmallRoutine small;
  TextRoutine text;
};

const Operation kOperations[] = {
    {"topla", small_topla, topla},
    {"cikar", small_cikar, cikar},
    {"carp", small_carp, carp},
    {"bolm", small_bolm, bolm},
};

// The result of one operation both ways; "" when no short result came back.
struct Outcome {
  std::string expected, small;
  bool zero_divisor = false;  // a division, and divide says its divisor is zero
};

Outcome run(const Operation& op, const std::string& a, const std::string& b) {
  Outcome o;
  o.expected = ayik(op.text(a, b));
  o.zero_divisor = std::string_view(op.name) == "bolm" && divide(a, b).zero_divisor;
  const auto x = small_from_text(a), y = small_from_text(b);
  if (x && y)
    if (const auto r = op.small(*x, *y)) o.small = small_to_text(*r);
  return o;
}

struct Case {
  const char* a;
  const char* op;
  const char* b;
  const char* expected;
};

// The length rules the short forms must follow, one or two cases each.
const Case kRuleCases[] = {
    {"2.50", "topla", "1", "3.50"},                 // the longer fraction stays, zeros included
    {"9.9", "topla", "0.1", "10.0"},
    {"5", "topla", "3", "8"},
    {"1.5", "cikar", "1.50", "0"},                  // equal values: no point
    {"10.25", "cikar", "0.5", "9.75"},
    {"7", "cikar", "7", "0"},
    {"0.5", "carp", "0.2", "0.10"},                 // both below one: every digit stays
    {"0.0", "carp", "0.5", "0"},
    {"1.5", "carp", "2", "3"},                      // a zero fraction goes with its point
    {"2.50", "carp", "0.4", "1"},
    {"1.5", "carp", "0", "0"},
    {"0", "carp", "2.5", "0"},
    {"100", "carp", "0.01", "1"},
    {"1", "bolm", "8", "0.125"},
    {"10", "bolm", "5", "2"},                        // exact and whole: no point
    {"1", "bolm", "1000000000000000000", "0.0"},     // not exact, but no digit within 17
    {"2", "bolm", "3", "0.66666666666666666"},
    {"0.30", "bolm", "0.1", "3"},
    {"1.5", "bolm", "0.0", "0"},                     // zero divisor: no short result
};

TEST(SmallDecimal, FollowsTheLengthRulesOfTheTextRoutines) {
  for (const Case& c : kRuleCases) {
    const Operation* op = nullptr;
    for (const Operation& o : kOperations)
      if (std::string_view(o.name) == c.op) op = &o;
    ASSERT_NE(op, nullptr);
    const Outcome o = run(*op, c.a, c.b);
    EXPECT_EQ(o.expected, c.expected) << c.a << " " << c.op << " " << c.b;
    EXPECT_EQ(o.small, o.zero_divisor ? "" : c.expected) << c.a << " " << c.op << " " << c.b;
  }
}

TEST(SmallDecimal, DeclinesWhatItCannotHold) {
  EXPECT_FALSE(small_from_text("-1"));
  EXPECT_FALSE(small_from_text(std::string(37, '9')));
  EXPECT_TRUE(small_from_text("000" + std::string(36, '9')));  // leading zeros do not count
  const auto big = small_from_text(std::string(36, '9'));
  const auto one = small_from_text("1");
  EXPECT_FALSE(small_topla(*big, *one));   // 37 digits
  EXPECT_FALSE(small_cikar(*one, *big));   // negative
  EXPECT_FALSE(small_carp(*big, *big));    // beyond 128 bits
}

// Short non-negative texts as ayik writes them, with the shapes that decide lengths:
// integers, zeros, values below one, fractions with trailing zeros, runs of nines.
class ShortOperands {
 public:
  explicit ShortOperands(unsigned stream) : rng_(stream) {}

  std::string next() {
    const std::size_t int_len = pick(4) == 0 ? 0 : 1 + pick(22);
    const std::size_t frac_len = pick(3) == 0 ? 0 : 1 + pick(pick(4) == 0 ? 24 : 8);
    std::string s = digits(int_len);
    if (s.empty()) s = "0";
    if (frac_len > 0) s += "." + digits(frac_len);
    return ayik(s);
  }

 private:
  std::string digits(std::size_t n) {
    std::string s(n, '0');
    const std::size_t style = pick(5);
    for (char& c : s) c = style == 0 ? '9' : style == 1 ? "05"[pick(2)] : static_cast<char>('0' + pick(10));
    return s;
  }
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  std::mt19937_64 rng_;
};

TEST(SmallDecimal, AgreesWithTheTextRoutinesOnRandomShortOperands) {
  ShortOperands make(36);
  for (const Operation& op : kOperations) {
    int short_results = 0;
    constexpr int kPairs = 20000;
    for (int i = 0; i < kPairs; ++i) {
      const std::string a = make.next(), b = make.next();
      const Outcome o = run(op, a, b);
      if (o.small.empty()) continue;
      ++short_results;
      ASSERT_EQ(o.small, o.expected) << a << " " << op.name << " " << b;
      ASSERT_FALSE(o.zero_divisor) << a << " " << op.name << " " << b;
    }
    // Most results of such operands are short (about half the differences are
    // negative): the short forms are really taken.
    EXPECT_GT(short_results, kPairs / 3) << op.name;
  }
}

}  // namespace
}  // namespace zelvo::decimal::test
