// Digit texts to limbs and back.
#include <algorithm>
#include <bit>
#include <cstring>

#include "decimal/limbs.h"
#include "decimal/word_arithmetic.h"

namespace zelvo::decimal::detail {
namespace {

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void write2(char* p, std::uint32_t x) { std::memcpy(p, kPairs + 2 * x, 2); }

// Eight digits of x < 10^8 in one word, most significant digit in the lowest byte:
// the two four-digit halves in 32-bit lanes, split into pairs in 16-bit lanes, then
// into digits in bytes, each step one multiply-shift that divides every lane at once
// (exact for lanes below 10^4 by 100 and below 100 by 10).
inline void write8(char* p, std::uint32_t x) {
  const std::uint64_t halves = (x / 10000) | (static_cast<std::uint64_t>(x % 10000) << 32);
  const std::uint64_t hundreds = ((halves * 10486) >> 20) & 0x0000007F0000007FULL;
  const std::uint64_t pairs = ((halves - 100 * hundreds) << 16) | hundreds;
  const std::uint64_t tens = ((pairs * 103) >> 10) & 0x000F000F000F000FULL;
  const std::uint64_t digits = (((pairs - 10 * tens) << 8) | tens) + 0x3030303030303030ULL;
  std::memcpy(p, &digits, 8);
}

inline void write18(char* p, std::uint64_t x) {
  if constexpr (std::endian::native == std::endian::little) {
    const std::uint64_t rest = x % 10000000000000000ULL;
    write2(p, static_cast<std::uint32_t>(x / 10000000000000000ULL));
    write8(p + 2, static_cast<std::uint32_t>(rest / 100000000));
    write8(p + 10, static_cast<std::uint32_t>(rest % 100000000));
  } else {
    for (std::size_t i = kBaseDigits; i-- > 0; x /= 10) p[i] = static_cast<char>('0' + x % 10);
  }
}

}  // namespace

Limbs limbs_from_digits(std::initializer_list<std::string_view> pieces, std::size_t zeros) {
  std::size_t digits = 0;
  for (std::string_view p : pieces) digits += p.size();
  const std::size_t total = digits + zeros;
  Limbs v((total + kBaseDigits - 1) / kBaseDigits);
  // Limb i holds the positions [total - 18 (i + 1), total - 18 i) of the whole
  // sequence: digits of the pieces, then zeros. Limbs of zeros only stay zero.
  char window[kBaseDigits];
  for (std::size_t i = zeros / kBaseDigits, end = total - i * kBaseDigits; end > 0; ++i) {
    const std::size_t begin = end > kBaseDigits ? end - kBaseDigits : 0;
    const std::size_t digits_end = std::min(end, digits);
    const std::size_t count = digits_end - begin;
    // The digits in [begin, digits_end): straight from the piece that holds them
    // all, or gathered when they span two pieces.
    const char* text = nullptr;
    std::size_t at = 0;
    for (std::string_view p : pieces) {
      if (begin >= at && digits_end <= at + p.size()) text = p.data() + (begin - at);
      at += p.size();
    }
    if (text == nullptr) {
      at = 0;
      for (std::string_view p : pieces) {
        const std::size_t from = std::max(begin, at), to = std::min(digits_end, at + p.size());
        if (from < to) std::memcpy(window + (from - begin), p.data() + (from - at), to - from);
        at += p.size();
      }
      text = window;
    }
    std::uint64_t value = 0;
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) value = value * 100000000 + parse8(text + k);
    for (; k < count; ++k) value = value * 10 + static_cast<std::uint64_t>(text[k] - '0');
    for (std::size_t z = digits_end; z < end; ++z) value *= 10;  // the appended zeros in this limb
    v[i] = value;
    end = begin;
  }
  trim(v);
  return v;
}

namespace {

// limbs_to_digits of the n limbs at v.
void write_limbs(const Limb* v, std::size_t n, char* out, std::size_t width) {
  std::size_t end = width;
  for (std::size_t i = 0; i < n && end > 0; ++i) {
    if (end >= kBaseDigits) {
      write18(out + end - kBaseDigits, v[i]);
      end -= kBaseDigits;
    } else {
      // The low `end` digits of the limb; the ones above do not fit.
      char all[kBaseDigits];
      write18(all, v[i]);
      std::memcpy(out, all + kBaseDigits - end, end);
      end = 0;
    }
  }
  std::memset(out, '0', end);
}

}  // namespace

void limbs_to_digits(const Limbs& v, char* out, std::size_t width) { write_limbs(v.data(), v.size(), out, width); }

void word_to_digits(u128 w, char* out, std::size_t width) {
  Limb limbs[3];
  write_limbs(limbs, split_word(w, limbs), out, width);
}

std::size_t significant_digits(const Limbs& v) {
  std::size_t n = v.size();
  while (n > 0 && v[n - 1] == 0) --n;
  if (n == 0) return 0;
  std::size_t digits = (n - 1) * kBaseDigits + 1;
  for (std::uint64_t power = 10; power <= v[n - 1]; power *= 10) ++digits;  // v[n - 1] < 10^18
  return digits;
}

}  // namespace zelvo::decimal::detail
