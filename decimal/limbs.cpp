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

// The same division by kBase with every constant known to the compiler. kBase needs
// a shift of 4 to have its top bit set.
constexpr int kBaseShift = 4;
constexpr std::uint64_t kBaseNorm = kBase << kBaseShift;
constexpr std::uint64_t kBaseInv =
    static_cast<std::uint64_t>(((static_cast<u128>(~kBaseNorm) << 64) | ~std::uint64_t{0}) / kBaseNorm);
static_assert(kBaseNorm >> 63 == 1);

// x / kBase for x < kBase * 2^64; the remainder goes to rem.
inline std::uint64_t split_base(u128 x, std::uint64_t& rem) {
  std::uint64_t hi = static_cast<std::uint64_t>(x >> 64);
  std::uint64_t lo = static_cast<std::uint64_t>(x);
  hi = (hi << kBaseShift) | (lo >> (64 - kBaseShift));
  lo <<= kBaseShift;
  u128 q = static_cast<u128>(kBaseInv) * hi;
  q += (static_cast<u128>(hi) << 64) | lo;
  std::uint64_t q1 = static_cast<std::uint64_t>(q >> 64) + 1;
  std::uint64_t r = lo - q1 * kBaseNorm;
  const std::uint64_t too_far = -static_cast<std::uint64_t>(r > static_cast<std::uint64_t>(q));
  q1 += too_far;
  r += too_far & kBaseNorm;
  if (r >= kBaseNorm) [[unlikely]] {
    ++q1;
    r -= kBaseNorm;
  }
  rem = r >> kBaseShift;
  return q1;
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
    const std::uint64_t low_q = split_base((static_cast<u128>(hi % kBase) << 64) | static_cast<std::uint64_t>(acc), rem);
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
  // mid >= z0 + z2, so neither has more significant limbs than mid.
  const auto significant = [](const Limb* x, std::size_t n) {
    while (n > 0 && x[n - 1] == 0) --n;
    return n;
  };
  subtract_in_place(mid.data(), mid.size(), out, significant(out, 2 * m));
  subtract_in_place(mid.data(), mid.size(), z2.data(), significant(z2.data(), z2.size()));
  trim(mid);
  add_in_place(out + m, na + nb - m, mid.data(), mid.size());
}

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
constexpr std::size_t kWordDigits = 38;

Quotient divide_words(u128 n, u128 d) {
  u128 q = n / d;
  Quotient result;
  result.exact = q * d == n;
  while (q != 0) {
    const std::uint64_t hi = static_cast<std::uint64_t>(q >> 64);
    std::uint64_t digit;
    const std::uint64_t low_q = split_base((static_cast<u128>(hi % kBase) << 64) | static_cast<std::uint64_t>(q), digit);
    result.quotient.resize(result.quotient.size() + 1, digit);
    q = (static_cast<u128>(hi / kBase) << 64) | low_q;
  }
  return result;
}

__extension__ typedef __int128 i128;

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

// Long division, one quotient limb per step (Knuth, TAOCP vol. 2, 4.3.1 D), with
// the remainder kept in signed 128-bit columns: each step subtracts q * v without
// splitting a single product into limbs, and a quotient limb may come out a little
// too large or too small. The next steps make up for it (quotient limbs are signed
// for a while), and a final exact remainder settles the last unit. The top limb of
// v has 18 digits (at least kBase / 10), which keeps every estimate within two.
Quotient divide_long(const Limb* n, std::size_t nn, const Limb* v, std::size_t nd) {
  const std::size_t m = nn - nd;
  const Divisor top_divisor(v[nd - 1]);

  // floor((t kBase + t2) / (v_top kBase + v_next)) for t >= 0: Knuth's estimate of
  // step D3 refined with the second divisor limb.
  const std::uint64_t v_top = v[nd - 1], v_next = v[nd - 2];
  const auto estimate_up = [&](u128 t, std::uint64_t t2) -> std::int64_t {
    std::uint64_t rhat;
    std::uint64_t qhat = top_divisor.divide(static_cast<std::uint64_t>(t >> 64), static_cast<std::uint64_t>(t), rhat);
    u128 r = rhat;
    while (static_cast<u128>(qhat) * v_next > r * kBase + t2) {
      --qhat;
      r += v_top;
    }
    return static_cast<std::int64_t>(qhat);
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
    const std::size_t from = full || top < kExactColumns ? 0 : top - kExactColumns;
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
  for (std::size_t j = 0; j <= m; ++j) {
    // |q[j]| < 8 kBase and the carry is small: no overflow.
    std::int64_t t = q[j] + carry;
    carry = t >= 0 ? t / static_cast<std::int64_t>(kBase) : -((-t + static_cast<std::int64_t>(kBase) - 1) / static_cast<std::int64_t>(kBase));
    result.quotient[j] = static_cast<std::uint64_t>(t - carry * static_cast<std::int64_t>(kBase));
  }
  result.quotient[m + 1] = static_cast<std::uint64_t>(carry);  // the quotient is not negative
  trim(result.quotient);
  result.exact = c == 0 && std::all_of(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(nd),
                                       [](i128 x) { return x == 0; });
  return result;
}

// n / d where d's top limb has 18 digits (or d has one limb).
Quotient divide_aligned(const Limbs& n, const Limbs& d) {
  std::size_t nn = n.size(), nd = d.size();
  while (nn > 0 && n[nn - 1] == 0) --nn;
  while (nd > 0 && d[nd - 1] == 0) --nd;
  if (nn < nd) return {{}, nn == 0};
  if (nd == 1) return divide_short(n.data(), nn, d[0]);
  return divide_long(n.data(), nn, d.data(), nd);
}

}  // namespace

Limbs limbs_from_digits(std::initializer_list<std::string_view> pieces, std::size_t zeros) {
  std::size_t digits = 0;
  for (std::string_view p : pieces) digits += p.size();
  const std::size_t total = digits + zeros;
  Limbs v((total + kBaseDigits - 1) / kBaseDigits);
  // Limb i holds the digits [total - 18 (i + 1), total - 18 i) of the whole sequence;
  // the limbs made of appended zeros stay zero.
  std::size_t i = zeros / kBaseDigits;
  std::size_t end = total - i * kBaseDigits;
  char window[kBaseDigits];
  for (; end > 0; ++i) {
    const std::size_t begin = end > kBaseDigits ? end - kBaseDigits : 0;
    // The window's characters, taken from the piece that holds them when it is one.
    const char* text = nullptr;
    std::size_t at = 0;
    for (std::string_view p : pieces) {
      if (begin >= at && end <= at + p.size()) text = p.data() + (begin - at);
      at += p.size();
    }
    if (text == nullptr) {
      std::memset(window, '0', kBaseDigits);
      at = 0;
      for (std::string_view p : pieces) {
        const std::size_t from = std::max(begin, at), to = std::min(end, at + p.size());
        if (from < to) std::memcpy(window + (from - begin), p.data() + (from - at), to - from);
        at += p.size();
      }
      text = window;
    }
    v[i] = end - begin == kBaseDigits
               ? parse8(text) * 10000000000ULL + parse8(text + 8) * 100 + parse_short(text + 16, 2)
               : parse_short(text, end - begin);
    end = begin;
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
  std::size_t digits = (n - 1) * kBaseDigits + 1;
  for (std::uint64_t power = 10; power <= v[n - 1]; power *= 10) ++digits;  // v[n - 1] < 10^18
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

Quotient divide_digits(std::initializer_list<std::string_view> n_pieces, std::size_t n_zeros,
                       std::initializer_list<std::string_view> d_pieces, std::size_t d_zeros) {
  const auto significant = [](std::initializer_list<std::string_view> pieces, std::size_t zeros) {
    std::size_t count = 0;
    for (std::string_view p : pieces) {
      if (count != 0) {
        count += p.size();
      } else {
        const std::size_t first = p.find_first_not_of('0');
        count = first == std::string_view::npos ? 0 : p.size() - first;
      }
    }
    return count == 0 ? 0 : count + zeros;
  };
  const std::size_t dn = significant(n_pieces, n_zeros), dd = significant(d_pieces, d_zeros);
  if (dn <= kWordDigits && dd <= kWordDigits) {
    // At most 38 significant digits: eight at a time into one word.
    const auto word = [](std::initializer_list<std::string_view> pieces, std::size_t zeros) {
      u128 w = 0;
      for (std::string_view p : pieces) {
        std::size_t i = p.find_first_not_of('0');
        if (w == 0 && i == std::string_view::npos) continue;
        if (w != 0) i = 0;
        for (; i + 8 <= p.size(); i += 8) w = w * 100000000 + parse8(p.data() + i);
        for (; i < p.size(); ++i) w = w * 10 + static_cast<unsigned>(p[i] - '0');
      }
      for (; zeros >= 8; zeros -= 8) w *= 100000000;
      for (; zeros > 0; --zeros) w *= 10;
      return w;
    };
    return divide_words(word(n_pieces, n_zeros), word(d_pieces, d_zeros));
  }
  // The same number of zeros appended to both gives the divisor's top limb 18 digits.
  const std::size_t shift = (kBaseDigits - dd % kBaseDigits) % kBaseDigits;
  return divide_aligned(limbs_from_digits(n_pieces, n_zeros + shift), limbs_from_digits(d_pieces, d_zeros + shift));
}

}  // namespace zelvo::decimal::detail
