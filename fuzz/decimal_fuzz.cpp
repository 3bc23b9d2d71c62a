// The decimal routines on operands built from any bytes, against GMP: sums,
// differences, products and quotients (with the zero-divisor flag) equal the texts an
// exact GMP computation gives under each routine's length, sign and point rules; the
// entry points for well-formed operands agree, and so do the short forms wherever
// they give a result; ayik of any text at all never faults.
#include <string>
#include <string_view>

#include "decimal/decimal.h"
#include "decimal/small_decimal.h"
#include "decimal/well_formed.h"
#include "fuzz/fuzz_check.h"
#include "tests/decimal/gmp_model.h"

using namespace zelvo::decimal;

namespace {

// One operand of the grammar from the input: an optional "-", 1..60 digits with an
// optional point between two of them.
std::string operand(std::string_view& in) {
  if (in.size() < 2) return "0";
  const auto head = static_cast<unsigned char>(in[0]);
  const std::size_t length = 1 + static_cast<unsigned char>(in[1]) % 60;
  in.remove_prefix(2);
  std::string digits;
  for (std::size_t i = 0; i < length && !in.empty(); ++i) {
    digits += static_cast<char>('0' + static_cast<unsigned char>(in[0]) % 10);
    in.remove_prefix(1);
  }
  if (digits.empty()) digits = "0";
  const std::size_t point = head >> 2;
  if (point > 0 && point < digits.size()) digits.insert(point, ".");
  return (head & 1) ? "-" + digits : digits;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  (void)ayik(in);  // outside the grammar: any text
  if (in.empty()) return 0;
  const unsigned op = static_cast<unsigned char>(in[0]) % 4;
  in.remove_prefix(1);
  const std::string a = operand(in);
  const std::string b = operand(in);

  using namespace zelvo::decimal::test;
  std::string expected;
  bool zero = false;
  switch (op) {
    case 0: expected = expected_sum(a, b); break;
    case 1: expected = expected_difference(a, b); break;
    case 2: expected = expected_product(a, b); break;
    default: expected = expected_quotient(a, b, zero);
  }
  using Text = std::string (*)(std::string_view, std::string_view);
  const Text text[] = {topla, cikar, carp, bolm};
  const Text well_formed_text[] = {well_formed::topla, well_formed::cikar, well_formed::carp, well_formed::bolm};
  for (const Text routine : {text[op], well_formed_text[op]}) FUZZ_CHECK(routine(a, b) == expected);
  if (op == 3) {
    for (const Division& d : {divide(a, b), well_formed::divide(a, b)}) {
      FUZZ_CHECK(d.quotient == expected);
      FUZZ_CHECK(d.zero_divisor == zero);
    }
  }

  const auto x = small_from_text(a), y = small_from_text(b);
  if (x && y) {
    using Small = std::optional<SmallDecimal> (*)(const SmallDecimal&, const SmallDecimal&);
    const Small small[] = {small_topla, small_cikar, small_carp, small_bolm};
    if (const auto r = small[op](*x, *y)) {
      FUZZ_CHECK(small_to_text(*r) == ayik(expected));
      FUZZ_CHECK(!zero);  // a zero divisor has no short result: divide tells it
    }
  }
  return 0;
}
