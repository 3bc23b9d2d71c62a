// Products of limb vectors: product scanning, Karatsuba for long operands, a
// number-theoretic transform (limb_transform.cpp) for longer ones.
#include <algorithm>

#include "decimal/limb_spans.h"
#include "decimal/word_arithmetic.h"

namespace zelvo::decimal::detail {
namespace {

// Product scanning: every column sum is at most kKaratsubaMin products below 10^36
// plus the carry, far below 2^128.
constexpr std::size_t kKaratsubaMin = 40;
// From this many limbs in the shorter operand the transform costs less than
// Karatsuba (measured with bench/decimal); up to kTransformMaxLimbs it is exact.
constexpr std::size_t kTransformMin = 500;

void multiply_columns(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
  u128 carry = 0;
  for (std::size_t k = 0; k + 1 < na + nb; ++k) {
    const std::size_t i_lo = k >= nb ? k - nb + 1 : 0;
    const std::size_t i_hi = std::min(k, na - 1);
    u128 acc = carry;
    for (std::size_t i = i_lo; i <= i_hi; ++i) acc += static_cast<u128>(a[i]) * b[k - i];
    const std::uint64_t hi = static_cast<std::uint64_t>(acc >> 64);
    std::uint64_t rem;
    const std::uint64_t low_q = split_base((static_cast<u128>(hi % kBase) << 64) | static_cast<std::uint64_t>(acc), rem);
    out[k] = rem;
    carry = (static_cast<u128>(hi / kBase) << 64) | low_q;
  }
  out[na + nb - 1] = static_cast<std::uint64_t>(carry);
}

// out[0, na + nb) = a * b, na >= nb >= 1.
void multiply_into(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
  if (nb < kKaratsubaMin) {
    multiply_columns(a, na, b, nb, out);
    return;
  }
  if (nb >= kTransformMin && nb <= kTransformMaxLimbs) {
    multiply_transform(a, na, b, nb, out);
    return;
  }
  if (na >= 2 * nb) {
    // Unbalanced: multiply b by slices of a of its own length.
    std::fill(out, out + na + nb, 0);
    Limbs part(2 * nb);
    for (std::size_t at = 0; at < na; at += nb) {
      const std::size_t len = std::min(nb, na - at);
      if (len >= nb) multiply_into(a + at, len, b, nb, part.data());
      else multiply_into(b, nb, a + at, len, part.data());
      add_in_place(out + at, na + nb - at, part.data(), len + nb);
    }
    return;
  }
  // Karatsuba: a = a1 B^m + a0, b = b1 B^m + b0 with m < nb, and
  // a b = z2 B^2m + ((a0 + a1)(b0 + b1) - z0 - z2) B^m + z0.
  const std::size_t m = na / 2;
  const std::size_t na1 = na - m, nb1 = nb - m;
  std::fill(out, out + na + nb, 0);
  multiply_into(a, m, b, m, out);                       // z0 in out[0, 2m)
  Limbs z2(na1 + nb1);
  multiply_into(a + m, na1, b + m, nb1, z2.data());
  std::copy(z2.begin(), z2.end(), out + 2 * m);         // z2 in out[2m, na + nb)

  Limbs sa(na1 + 1, 0), sb(std::max(m, nb1) + 1, 0);
  std::copy(a + m, a + na, sa.begin());
  add_in_place(sa.data(), sa.size(), a, m);
  std::copy(b + m, b + nb, sb.begin());
  add_in_place(sb.data(), sb.size(), b, m);
  trim(sa);
  trim(sb);
  Limbs mid(sa.size() + sb.size(), 0);
  if (!sa.empty() && !sb.empty()) {
    if (sa.size() >= sb.size()) multiply_into(sa.data(), sa.size(), sb.data(), sb.size(), mid.data());
    else multiply_into(sb.data(), sb.size(), sa.data(), sa.size(), mid.data());
  }
  // mid >= z0 + z2, so neither has more significant limbs than mid.
  subtract_in_place(mid.data(), mid.size(), out, significant(out, 2 * m));
  subtract_in_place(mid.data(), mid.size(), z2.data(), significant(z2.data(), z2.size()));
  trim(mid);
  add_in_place(out + m, na + nb - m, mid.data(), mid.size());
}

}  // namespace

void multiply_spans(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
  if (na == 0 || nb == 0) {
    std::fill(out, out + na + nb, 0);
    return;
  }
  if (na >= nb) multiply_into(a, na, b, nb, out);
  else multiply_into(b, nb, a, na, out);
}

Limbs multiply(const Limbs& a, const Limbs& b) {
  if (a.empty() || b.empty()) return {};
  Limbs out(a.size() + b.size());
  if (a.size() >= b.size()) multiply_into(a.data(), a.size(), b.data(), b.size(), out.data());
  else multiply_into(b.data(), b.size(), a.data(), a.size(), out.data());
  trim(out);
  return out;
}

}  // namespace zelvo::decimal::detail
