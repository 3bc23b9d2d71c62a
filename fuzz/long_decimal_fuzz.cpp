// The kernels of long numbers against GMP: the transform product, the product through
// the length dispatch, and the division by reciprocals, on operands of up to 3000
// limbs (54,000 digits) whose limbs repeat a pattern taken from the input: zeros,
// nines, powers of ten and other values in the order the input gives, so that the
// fuzzer reaches the carries, the quotient corrections and the wrapped remainders.
#include <gmpxx.h>

#include <string>
#include <string_view>

#include "decimal/limb_spans.h"
#include "fuzz/fuzz_check.h"
#include "tests/decimal/limb_digits.h"

using namespace zelvo::decimal::detail;
using zelvo::decimal::test::digits_of;

namespace {

constexpr std::size_t kMaxLimbs = 3000;

std::size_t length(std::string_view& in) {
  if (in.size() < 2) return 1;
  const std::size_t n = static_cast<unsigned char>(in[0]) | static_cast<std::size_t>(static_cast<unsigned char>(in[1])) << 8;
  in.remove_prefix(2);
  return 1 + n % kMaxLimbs;
}

// n limbs, the pattern's bytes cycled from the top limb down.
Limbs limbs(std::size_t n, std::string_view pattern, std::size_t offset) {
  Limbs x(n, 0);
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned byte = pattern.empty() ? 7 : static_cast<unsigned char>(pattern[(offset + i) % pattern.size()]);
    Limb v = 0;
    switch (byte % 4) {
      case 0: v = 0; break;
      case 1: v = kBase - 1; break;
      case 2: v = kBase / 10; break;
      default: v = (byte * 0x9E3779B97F4A7C15ULL) % kBase;
    }
    x[n - 1 - i] = v;
  }
  if (x[n - 1] < kBase / 10) x[n - 1] += kBase / 10;  // a divisor's top limb has 18 digits
  return x;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string_view in(reinterpret_cast<const char*>(data), size);
  if (in.empty()) return 0;
  const bool divide = in[0] & 1;
  in.remove_prefix(1);
  std::size_t na = length(in), nb = length(in);
  if (divide && na < nb) std::swap(na, nb);
  const Limbs a = limbs(na, in, 0), b = limbs(nb, in, in.size() / 2);
  const mpz_class x(digits_of(a.data(), a.size())), y(digits_of(b.data(), b.size()));
  if (divide) {
    const Quotient q = divide_by_reciprocal(a.data(), a.size(), b.data(), b.size());
    FUZZ_CHECK(digits_of(q.quotient.data(), q.quotient.size()) == mpz_class(x / y).get_str());
    FUZZ_CHECK(q.exact == (x % y == 0));
  } else {
    const std::string expected = mpz_class(x * y).get_str();
    Limbs out(na + nb);
    if (na >= nb) multiply_transform(a.data(), na, b.data(), nb, out.data());
    else multiply_transform(b.data(), nb, a.data(), na, out.data());
    FUZZ_CHECK(digits_of(out.data(), out.size()) == expected);
    const Limbs product = multiply(a, b);
    FUZZ_CHECK(digits_of(product.data(), product.size()) == expected);
  }
  return 0;
}
