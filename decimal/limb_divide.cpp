// Quotients of digit texts: one 128-bit division for short values, division by one
// limb, long division, and for long divisors and quotients the division by
// reciprocals of limb_reciprocal.cpp.
#include <algorithm>

#include "decimal/limb_spans.h"
#include "decimal/word_arithmetic.h"

namespace zelvo::decimal::detail {
namespace {

// From this many limbs in both the divisor and the quotient, the division by
// reciprocals costs less than long division (measured with bench/decimal).
constexpr std::size_t kReciprocalMin = 800;

Quotient divide_short(const Limb* n, std::size_t nn, std::uint64_t d) {
  const Divisor dv(d);
  Quotient result;
  result.quotient.resize(nn);
  std::uint64_t r = 0;
  for (std::size_t i = nn; i-- > 0;) {
    // r < d, so the high word of r * kBase + n[i] is below d.
    const u128 x = static_cast<u128>(r) * kBase + n[i];
    result.quotient[i] = dv.divide(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x), r);
  }
  trim(result.quotient);
  result.exact = r == 0;
  return result;
}

// Values of at most 38 digits: one 128-bit division, the calculator's usual case.
Quotient divide_words(u128 n, u128 d) {
  const u128 q = n / d;
  return {word_to_limbs(q), q * d == n};
}

// x = q * kBase + rem with 0 <= rem < kBase (floor division, any sign).
inline i128 split_signed(i128 x, std::uint64_t& rem) {
  const std::int64_t top = static_cast<std::int64_t>(x >> 64);
  // Usual case: |x| below kBase 2^64, one 2/1 division (of x + kBase 2^64 if negative).
  if (top >= 0 && top < static_cast<std::int64_t>(kBase)) return split_base(static_cast<u128>(x), rem);
  if (top < 0 && top >= -static_cast<std::int64_t>(kBase)) {
    return static_cast<i128>(split_base(static_cast<u128>(x) + (static_cast<u128>(kBase) << 64), rem)) -
           (static_cast<i128>(1) << 64);
  }
  // The high word is split first, hi = qh kBase + rh with 0 <= rh < kBase; then
  // x = qh kBase 2^64 + (rh 2^64 + lo), and the second part is a 2/1 division.
  const std::int64_t hi = static_cast<std::int64_t>(x >> 64);
  constexpr std::int64_t base = static_cast<std::int64_t>(kBase);
  std::int64_t qh = hi / base, rh = hi % base;
  if (rh < 0) {
    rh += base;
    --qh;
  }
  const std::uint64_t ql =
      split_base((static_cast<u128>(static_cast<std::uint64_t>(rh)) << 64) | static_cast<std::uint64_t>(x), rem);
  return static_cast<i128>(qh) * (static_cast<i128>(1) << 64) + static_cast<i128>(ql);
}

// Columns w[from, to) into 0 .. kBase - 1, their carry added to w[to].
void normalise_columns(i128* w, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) {
    std::uint64_t digit;
    w[k + 1] += split_signed(w[k], digit);
    w[k] = digit;
  }
}

// floor((t kBase + t2) / (v_top kBase + v_next)) for t >= 0 and t < v_top 2^64: the
// estimate of a quotient limb from the top three remainder limbs (Knuth's step D3,
// refined with the second divisor limb). With a top divisor limb of 18 digits it is
// the exact limb or one more.
std::uint64_t estimate_limb(u128 t, std::uint64_t t2, const Divisor& top_divisor, std::uint64_t v_top,
                            std::uint64_t v_next) {
  std::uint64_t rhat;
  std::uint64_t qhat = top_divisor.divide(static_cast<std::uint64_t>(t >> 64), static_cast<std::uint64_t>(t), rhat);
  u128 r = rhat;
  while (static_cast<u128>(qhat) * v_next > r * kBase + t2) {
    --qhat;
    r += v_top;
  }
  return qhat;
}

// Long division for short divisors (Knuth, TAOCP vol. 2, 4.3.1 D): every product of
// a quotient limb and a divisor limb is split into limbs at once. The splits do not
// depend on one another; only the small borrow runs from limb to limb.
Quotient divide_exact(const Limb* n, std::size_t nn, const Limb* v, std::size_t nd) {
  const std::size_t m = nn - nd;
  const Divisor top_divisor(v[nd - 1]);
  SmallVector<Limb, 24> u(nn + 1, 0);
  std::copy(n, n + nn, u.begin());
  Quotient result;
  result.quotient.assign(m + 1, 0);
  constexpr std::int64_t base = static_cast<std::int64_t>(kBase);
  for (std::size_t j = m + 1; j-- > 0;) {
    // The window u[j, j + nd] is below v kBase, so u[j + nd] <= v_top.
    const u128 t = static_cast<u128>(u[j + nd]) * kBase + u[j + nd - 1];
    std::uint64_t qhat = std::min(estimate_limb(t, u[j + nd - 2], top_divisor, v[nd - 1], v[nd - 2]), kBase - 1);
    std::uint64_t carry = 0;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < nd; ++i) {
      std::uint64_t low;
      const std::uint64_t high = split_base(static_cast<u128>(qhat) * v[i], low);
      // low, carry < kBase and borrow <= 2, so -2 kBase <= t < kBase.
      const std::int64_t x = static_cast<std::int64_t>(u[j + i]) - static_cast<std::int64_t>(low) -
                             static_cast<std::int64_t>(carry) - borrow;
      carry = high;
      borrow = static_cast<std::int64_t>(x < 0) + static_cast<std::int64_t>(x < -base);
      u[j + i] = static_cast<std::uint64_t>(x + borrow * base);
    }
    std::int64_t top = static_cast<std::int64_t>(u[j + nd]) - static_cast<std::int64_t>(carry) - borrow;
    if (top < 0) {  // qhat was one too large: add v back once
      --qhat;
      std::uint64_t c = 0;
      for (std::size_t i = 0; i < nd; ++i) {
        const std::uint64_t sum = u[j + i] + v[i] + c;
        c = sum >= kBase;
        u[j + i] = c ? sum - kBase : sum;
      }
      top += static_cast<std::int64_t>(c);
    }
    u[j + nd] = static_cast<std::uint64_t>(top);
    result.quotient[j] = qhat;
  }
  trim(result.quotient);
  result.exact = std::all_of(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(nd), [](Limb x) { return x == 0; });
  return result;
}

// Long division, one quotient limb per step (Knuth, TAOCP vol. 2, 4.3.1 D), with
// the remainder kept in signed 128-bit columns: each step subtracts q * v without
// splitting a single product into limbs, and a quotient limb may come out a little
// too large or too small. The next steps make up for it (quotient limbs are signed
// for a while), and a final exact remainder settles the last unit. The top limb of
// v has 18 digits (at least kBase / 10), which keeps every estimate within two.
Quotient divide_long(const Limb* n, std::size_t nn, const Limb* v, std::size_t nd) {
  const std::size_t m = nn - nd;
  const Divisor top_divisor(v[nd - 1]);

  const auto estimate_up = [&](u128 t, std::uint64_t t2) -> std::int64_t {
    return static_cast<std::int64_t>(estimate_limb(t, t2, top_divisor, v[nd - 1], v[nd - 2]));
  };
  // The quotient limb for a remainder whose top limbs are t (the top two, signed)
  // and t2 (the third). It is within two of the exact limb; a negative remainder
  // (left by a limb that was too large) gets a negative limb that makes it positive.
  const auto estimate = [&](i128 t, std::uint64_t t2) -> std::int64_t {
    if (t >= 0) return estimate_up(static_cast<u128>(t), t2);
    u128 magnitude = -static_cast<u128>(t);
    std::uint64_t magnitude2 = 0;
    if (t2 != 0) {
      --magnitude;
      magnitude2 = kBase - t2;
    }
    return -estimate_up(magnitude, magnitude2) - 1;
  };

  SmallVector<i128, 24> w(nn + 2, 0);
  for (std::size_t k = 0; k < nn; ++k) w[k] = static_cast<i128>(n[k]);
  SmallVector<std::int64_t, 16> q(m + 1, 0);

  // The remainder after step j stays within -2 v kBase^j and 3 v kBase^j, so a limb
  // stays below 3 kBase + 3 in magnitude and a column collects at most kSteps
  // products below 3 kBase^2 (and a limb) between two full normalisations: well
  // within 2^127. Only the top columns are normalised for an estimate; the carries
  // of the columns below move it by one at most.
  constexpr std::size_t kSteps = 32;
  constexpr std::size_t kExactColumns = 2;
  for (std::size_t j = m + 1, steps = 0; j-- > 0; ++steps) {
    const std::size_t top = j + nd;
    const bool full = steps > 0 && steps % kSteps == 0;
    // Columns below j + 1 are still the dividend's own limbs: a full normalisation
    // starts at j, so that a long quotient by a short divisor stays linear in each.
    const std::size_t from = full ? j : top - kExactColumns;
    normalise_columns(w.data(), from, top + 1);
    w[top] += w[top + 1] * static_cast<i128>(kBase);
    w[top + 1] = 0;
    const std::int64_t qhat = estimate(w[top] * static_cast<i128>(kBase) + w[top - 1],
                                       static_cast<std::uint64_t>(w[top - 2]));
    for (std::size_t i = 0; i < nd; ++i) w[j + i] -= static_cast<i128>(qhat) * static_cast<std::int64_t>(v[i]);
    q[j] = qhat;
  }

  // The exact remainder: nd limbs and a signed top c; bring it into 0 .. v - 1.
  normalise_columns(w.data(), 0, nd);
  i128 c = w[nd];
  const auto add_v = [&](int sign) {
    std::int64_t carry = 0;
    for (std::size_t i = 0; i < nd; ++i) {
      std::int64_t t = static_cast<std::int64_t>(w[i]) + sign * static_cast<std::int64_t>(v[i]) + carry;
      carry = t < 0 ? -1 : t >= static_cast<std::int64_t>(kBase) ? 1 : 0;
      w[i] = t - carry * static_cast<std::int64_t>(kBase);
    }
    c += carry;
    q[0] -= sign;
  };
  const auto at_least_v = [&] {
    if (c != 0) return c > 0;
    for (std::size_t i = nd; i-- > 0;) {
      if (w[i] != static_cast<i128>(v[i])) return w[i] > static_cast<i128>(v[i]);
    }
    return true;
  };
  while (c < 0) add_v(1);
  while (at_least_v()) add_v(-1);

  Quotient result;
  result.quotient.resize(m + 2);
  std::int64_t carry = 0;
  constexpr std::int64_t base = static_cast<std::int64_t>(kBase);
  for (std::size_t j = 0; j <= m; ++j) {
    // |q[j]| < 3 kBase + 3 and the carry is small: no overflow. Floor division.
    const std::int64_t t = q[j] + carry;
    carry = t >= 0 ? t / base : -((-t + base - 1) / base);
    result.quotient[j] = static_cast<std::uint64_t>(t - carry * base);
  }
  result.quotient[m + 1] = static_cast<std::uint64_t>(carry);  // the quotient is not negative
  trim(result.quotient);
  result.exact = c == 0 && std::all_of(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(nd),
                                       [](i128 x) { return x == 0; });
  return result;
}

}  // namespace

Quotient divide_long_limbs(const Limb* n, std::size_t nn, const Limb* d, std::size_t nd) {
  nn = significant(n, nn);
  if (nn < nd) return {{}, nn == 0};
  if (nd == 1) return divide_short(n, nn, d[0]);
  // Splitting every product costs less than settling the signed columns until the
  // divisor is some eight limbs (144 digits) long.
  if (nd <= 8) return divide_exact(n, nn, d, nd);
  return divide_long(n, nn, d, nd);
}

namespace {

// n / d where d's top limb has 18 digits (or d has one limb).
Quotient divide_aligned(const Limbs& n, const Limbs& d) {
  const std::size_t nn = significant(n.data(), n.size()), nd = significant(d.data(), d.size());
  if (nn < nd) return {{}, nn == 0};
  // Long division costs the quotient's length times the divisor's; the division by
  // reciprocals costs a few products of the shorter one's length.
  if (nd >= kReciprocalMin && nn - nd >= kReciprocalMin) return divide_by_reciprocal(n.data(), nn, d.data(), nd);
  return divide_long_limbs(n.data(), nn, d.data(), nd);
}

}  // namespace

Quotient divide_digits(std::initializer_list<std::string_view> n_pieces, std::size_t n_zeros,
                       std::initializer_list<std::string_view> d_pieces, std::size_t d_zeros) {
  const auto significant = [](std::initializer_list<std::string_view> pieces, std::size_t zeros) {
    std::size_t count = 0;
    for (std::string_view p : pieces) {
      if (count != 0) {
        count += p.size();
      } else {
        std::size_t first = 0;
        while (first < p.size() && p[first] == '0') ++first;
        count = p.size() - first;
      }
    }
    return count == 0 ? 0 : count + zeros;
  };
  // Zeros appended to both operands leave the quotient as it is: the common ones go,
  // which often brings a scaled quotient within one word.
  const std::size_t common_zeros = std::min(n_zeros, d_zeros);
  n_zeros -= common_zeros;
  d_zeros -= common_zeros;
  const std::size_t dn = significant(n_pieces, n_zeros), dd = significant(d_pieces, d_zeros);
  if (dn <= kWordDigits && dd <= kWordDigits) {
    return divide_words(digits_to_word(n_pieces, n_zeros), digits_to_word(d_pieces, d_zeros));
  }
  // The same number of zeros appended to both gives the divisor's top limb 18 digits.
  const std::size_t shift = (kBaseDigits - dd % kBaseDigits) % kBaseDigits;
  return divide_aligned(limbs_from_digits(n_pieces, n_zeros + shift), limbs_from_digits(d_pieces, d_zeros + shift));
}

}  // namespace zelvo::decimal::detail
