#include "decimal/limbs.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

namespace zelvo::decimal::detail {
namespace {

__extension__ typedef unsigned __int128 u128;

// Divides a two-word binary number by a fixed 64-bit divisor with a precomputed
// reciprocal (the 2/1 division of Moeller and Granlund, "Improved division by
// invariant integers"): two multiplications instead of a hardware division.
class Divisor {
 public:
  explicit Divisor(std::uint64_t d)
      : shift_(std::countl_zero(d)), d_(d << shift_),
        inv_(static_cast<std::uint64_t>(((static_cast<u128>(~d_) << 64) | ~std::uint64_t{0}) / d_)) {}

  // (hi * 2^64 + lo) / d; requires hi < d. The remainder goes to rem.
  std::uint64_t divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t& rem) const {
    if (shift_ != 0) {
      hi = (hi << shift_) | (lo >> (64 - shift_));
      lo <<= shift_;
    }
    u128 q = static_cast<u128>(inv_) * hi;
    q += (static_cast<u128>(hi) << 64) | lo;
    std::uint64_t q1 = static_cast<std::uint64_t>(q >> 64) + 1;
    const std::uint64_t q0 = static_cast<std::uint64_t>(q);
    std::uint64_t r = lo - q1 * d_;
    if (r > q0) {
      --q1;
      r += d_;
    }
    if (r >= d_) {
      ++q1;
      r -= d_;
    }
    rem = r >> shift_;
    return q1;
  }

 private:
  int shift_;
  std::uint64_t d_;
  std::uint64_t inv_;
};

const Divisor& base_divisor() {
  static const Divisor d(kBase);
  return d;
}

// x / kBase for x < kBase * 2^64; the remainder goes to rem.
inline std::uint64_t split_base(u128 x, std::uint64_t& rem) {
  return base_divisor().divide(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x), rem);
}

void trim(Limbs& v) {
  while (!v.empty() && v.back() == 0) v.pop_back();
}

// Eight ASCII digits to their value, eight bytes at a time.
inline std::uint64_t parse8(const char* p) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    v -= 0x3030303030303030ULL;
    v = (v * 10 + (v >> 8)) & 0x00FF00FF00FF00FFULL;
    v = (v * 100 + (v >> 16)) & 0x0000FFFF0000FFFFULL;
    return (v * 10000 + (v >> 32)) & 0xFFFFFFFFULL;
  } else {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v = v * 10 + static_cast<std::uint64_t>(p[i] - '0');
    return v;
  }
}

inline std::uint64_t parse_short(const char* p, std::size_t n) {
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v = v * 10 + static_cast<std::uint64_t>(p[i] - '0');
  return v;
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

inline void write2(char* p, std::uint32_t x) { std::memcpy(p, kPairs + 2 * x, 2); }

// Nine digits of x < 10^9.
inline void write9(char* p, std::uint32_t x) {
  const std::uint32_t head = x / 100000000;
  const std::uint32_t rest = x % 100000000;
  const std::uint32_t hi = rest / 10000, lo = rest % 10000;
  p[0] = static_cast<char>('0' + head);
  write2(p + 1, hi / 100);
  write2(p + 3, hi % 100);
  write2(p + 5, lo / 100);
  write2(p + 7, lo % 100);
}

inline void write18(char* p, std::uint64_t x) {
  write9(p, static_cast<std::uint32_t>(x / 1000000000));
  write9(p + 9, static_cast<std::uint32_t>(x % 1000000000));
}

// Product scanning: every column sum is at most kKaratsubaMin products below 10^36
// plus the carry, far below 2^128.
constexpr std::size_t kKaratsubaMin = 40;

void multiply_columns(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
  u128 carry = 0;
  for (std::size_t k = 0; k + 1 < na + nb; ++k) {
    const std::size_t i_lo = k >= nb ? k - nb + 1 : 0;
    const std::size_t i_hi = std::min(k, na - 1);
    u128 acc = carry;
    for (std::size_t i = i_lo; i <= i_hi; ++i) acc += static_cast<u128>(a[i]) * b[k - i];
    const std::uint64_t hi = static_cast<std::uint64_t>(acc >> 64);
    std::uint64_t rem;
    const std::uint64_t low_q = base_divisor().divide(hi % kBase, static_cast<std::uint64_t>(acc), rem);
    out[k] = rem;
    carry = (static_cast<u128>(hi / kBase) << 64) | low_q;
  }
  out[na + nb - 1] = static_cast<std::uint64_t>(carry);
}

// r[0, nr) += x[0, nx); the sum fits in nr limbs.
void add_in_place(Limb* r, std::size_t nr, const Limb* x, std::size_t nx) {
  std::uint64_t carry = 0;
  std::size_t i = 0;
  for (; i < nx; ++i) {
    std::uint64_t s = r[i] + x[i] + carry;
    carry = s >= kBase;
    r[i] = carry ? s - kBase : s;
  }
  for (; carry && i < nr; ++i) {
    std::uint64_t s = r[i] + 1;
    carry = s >= kBase;
    r[i] = carry ? 0 : s;
  }
}

// r[0, nr) -= x[0, nx); r is not smaller than x.
void subtract_in_place(Limb* r, std::size_t nr, const Limb* x, std::size_t nx) {
  std::uint64_t borrow = 0;
  std::size_t i = 0;
  for (; i < nx; ++i) {
    const std::uint64_t sub = x[i] + borrow;
    borrow = r[i] < sub;
    r[i] = borrow ? r[i] + kBase - sub : r[i] - sub;
  }
  for (; borrow && i < nr; ++i) {
    borrow = r[i] == 0;
    r[i] = borrow ? kBase - 1 : r[i] - 1;
  }
}

// out[0, na + nb) = a * b, na >= nb >= 1.
void multiply_into(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
  if (nb < kKaratsubaMin) {
    multiply_columns(a, na, b, nb, out);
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
  subtract_in_place(mid.data(), mid.size(), out, 2 * m);
  subtract_in_place(mid.data(), mid.size(), z2.data(), z2.size());
  trim(mid);
  add_in_place(out + m, na + nb - m, mid.data(), mid.size());
}

// x * f for f < kBase, one more limb than x.
Limbs multiply_small(const Limbs& x, std::uint64_t f) {
  Limbs r(x.size() + 1);
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    std::uint64_t rem;
    carry = split_base(static_cast<u128>(x[i]) * f + carry, rem);
    r[i] = rem;
  }
  r[x.size()] = carry;
  return r;
}

Quotient divide_short(const Limbs& n, std::uint64_t d) {
  const Divisor dv(d);
  Quotient result;
  result.quotient.resize(n.size());
  std::uint64_t r = 0;
  for (std::size_t i = n.size(); i-- > 0;) {
    // r < d, so the high word of r * kBase + n[i] is below d.
    const u128 x = static_cast<u128>(r) * kBase + n[i];
    result.quotient[i] = dv.divide(static_cast<std::uint64_t>(x >> 64), static_cast<std::uint64_t>(x), r);
  }
  trim(result.quotient);
  result.exact = r == 0;
  return result;
}

// Long division with one quotient limb per step (Knuth, TAOCP vol. 2, 4.3.1 D),
// in base 10^18.
Quotient divide_long(const Limbs& n, const Limbs& d) {
  const std::size_t nd = d.size();
  const std::size_t m = n.size() - nd;
  // Scaling both by f makes the top divisor limb at least kBase / 2, so every
  // estimated quotient limb is at most two too large.
  const std::uint64_t f = kBase / (d.back() + 1);
  Limbs v = multiply_small(d, f);
  v.pop_back();  // the scaled divisor keeps its length
  Limbs u = multiply_small(n, f);
  const std::uint64_t v_top = v[nd - 1], v_next = v[nd - 2];
  const Divisor top_divisor(v_top);
  Quotient result;
  result.quotient.assign(m + 1, 0);

  for (std::size_t j = m + 1; j-- > 0;) {
    // u[j + nd] <= v_top, so the high word of the two-limb numerator is below v_top.
    const u128 num = static_cast<u128>(u[j + nd]) * kBase + u[j + nd - 1];
    std::uint64_t rhat;
    std::uint64_t qhat = top_divisor.divide(static_cast<std::uint64_t>(num >> 64), static_cast<std::uint64_t>(num), rhat);
    while (qhat >= kBase ||
           static_cast<u128>(qhat) * v_next > static_cast<u128>(rhat) * kBase + u[j + nd - 2]) {
      --qhat;
      rhat += v_top;
      if (rhat >= kBase) break;
    }
    // u[j, j + nd] -= qhat * v. The products are split independently of each other;
    // the running borrow stays below 3 because each term is below kBase.
    std::uint64_t carry = 0;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < nd; ++i) {
      std::uint64_t low;
      const std::uint64_t high = split_base(static_cast<u128>(qhat) * v[i], low);
      std::int64_t t = static_cast<std::int64_t>(u[j + i]) - static_cast<std::int64_t>(low) -
                       static_cast<std::int64_t>(carry) - borrow;
      carry = high;
      borrow = 0;
      while (t < 0) {
        t += static_cast<std::int64_t>(kBase);
        ++borrow;
      }
      u[j + i] = static_cast<std::uint64_t>(t);
    }
    std::int64_t top = static_cast<std::int64_t>(u[j + nd]) - static_cast<std::int64_t>(carry) - borrow;
    if (top < 0) {
      // qhat was one too large: add the divisor back once.
      --qhat;
      std::uint64_t c = 0;
      for (std::size_t i = 0; i < nd; ++i) {
        const std::uint64_t s = u[j + i] + v[i] + c;
        c = s >= kBase;
        u[j + i] = c ? s - kBase : s;
      }
      top += static_cast<std::int64_t>(c);
    }
    u[j + nd] = static_cast<std::uint64_t>(top);
    result.quotient[j] = qhat;
  }
  trim(result.quotient);
  result.exact = std::all_of(u.begin(), u.begin() + static_cast<std::ptrdiff_t>(nd),
                             [](std::uint64_t x) { return x == 0; });
  return result;
}

}  // namespace

Limbs limbs_from_digits(std::initializer_list<std::string_view> pieces, std::size_t zeros) {
  std::string text;
  std::size_t total = zeros;
  for (std::string_view p : pieces) total += p.size();
  text.reserve(total);
  for (std::string_view p : pieces) text += p;
  text.append(zeros, '0');

  Limbs v((total + kBaseDigits - 1) / kBaseDigits);
  const char* s = text.data();
  std::size_t end = total;
  for (Limb& limb : v) {
    if (end >= kBaseDigits) {
      const char* p = s + end - kBaseDigits;
      limb = parse8(p) * 10000000000ULL + parse8(p + 8) * 100 + parse_short(p + 16, 2);
      end -= kBaseDigits;
    } else {
      limb = parse_short(s, end);
      end = 0;
    }
  }
  trim(v);
  return v;
}

void limbs_to_digits(const Limbs& v, char* out, std::size_t width) {
  std::size_t end = width;
  for (std::size_t i = 0; i < v.size() && end > 0; ++i) {
    if (end >= kBaseDigits) {
      write18(out + end - kBaseDigits, v[i]);
      end -= kBaseDigits;
    } else {
      std::uint64_t x = v[i];
      while (end > 0) {
        out[--end] = static_cast<char>('0' + x % 10);
        x /= 10;
      }
    }
  }
  std::memset(out, '0', end);
}

std::size_t significant_digits(const Limbs& v) {
  std::size_t n = v.size();
  while (n > 0 && v[n - 1] == 0) --n;
  if (n == 0) return 0;
  std::size_t digits = (n - 1) * kBaseDigits;
  for (std::uint64_t top = v[n - 1]; top != 0; top /= 10) ++digits;
  return digits;
}

Limbs multiply(const Limbs& a, const Limbs& b) {
  if (a.empty() || b.empty()) return {};
  Limbs out(a.size() + b.size());
  if (a.size() >= b.size()) multiply_into(a.data(), a.size(), b.data(), b.size(), out.data());
  else multiply_into(b.data(), b.size(), a.data(), a.size(), out.data());
  trim(out);
  return out;
}

Quotient divide(const Limbs& n_in, const Limbs& d_in) {
  Limbs n = n_in, d = d_in;
  trim(n);
  trim(d);
  if (n.size() < d.size()) return {{}, n.empty()};
  if (d.size() == 1) return divide_short(n, d[0]);
  return divide_long(n, d);
}

}  // namespace zelvo::decimal::detail
