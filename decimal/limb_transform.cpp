// Products of long limb vectors by a number-theoretic transform: cyclic convolution
// modulo the prime p = 1073741748 * 2^32 + 1 (just below 2^62) of the operands cut
// into base 10^6 pieces.
//
// A coefficient of the convolution is a sum of at most min(3 na, 3 nb) products below
// 10^12, so it stays below p (about 4.6 * 10^18) while the shorter operand has at
// most kTransformMaxLimbs (1.5 million) limbs: the residues are the exact
// coefficients, and one pass of carries gives the product. p - 1 is divisible by
// 3 * 2^34, so p has roots of unity of every order 2^k and 3 * 2^k: a length is the
// least of these that holds the pieces, which wastes at most a third of it (a power of
// two alone would waste up to half).
//
// p < 2^62 leaves room for lazy reduction (Harvey, "Faster arithmetic for
// number-theoretic transforms"): values stay in [0, 2p) or [0, 4p) between steps,
// and a product by a fixed root w uses its precomputed quotient w' = w 2^64 / p
// (Shoup), one high and two low multiplications with no division.
#include <algorithm>
#include <bit>
#include <memory>
#include <vector>

#include "decimal/limb_spans.h"
#include "decimal/word_arithmetic.h"

namespace zelvo::decimal::detail {
namespace {

constexpr std::uint64_t kPrime = 1073741748ULL * (1ULL << 32) + 1;
constexpr std::uint64_t kTwoPrime = 2 * kPrime;
constexpr std::uint64_t kGenerator = 19;  // generates the multiplicative group
constexpr std::uint64_t kPiece = 1'000'000;
constexpr std::size_t kPiecesPerLimb = 3;
static_assert(kPrime < (1ULL << 62));

// -1 / p modulo 2^64 (Newton's iteration doubles the correct bits: 3, 6, ..., 96).
constexpr std::uint64_t kMinusInverse = [] {
  std::uint64_t inv = kPrime;
  for (int i = 0; i < 5; ++i) inv *= 2 - kPrime * inv;
  return 0 - inv;
}();
static_assert(kPrime * (0 - kMinusInverse) == 1);

inline std::uint64_t mul_hi(std::uint64_t a, std::uint64_t b) {
  return static_cast<std::uint64_t>((static_cast<u128>(a) * b) >> 64);
}

// w' for a root w < p.
inline std::uint64_t shoup_quotient(std::uint64_t w) {
  return static_cast<std::uint64_t>((static_cast<u128>(w) << 64) / kPrime);
}

// w t mod p in [0, 2p), for any t < 2^64.
inline std::uint64_t shoup_mul(std::uint64_t w, std::uint64_t w_quotient, std::uint64_t t) {
  return w * t - mul_hi(w_quotient, t) * kPrime;
}

// a b / 2^64 mod p in [0, 2p) for a, b < 2p (Montgomery): the product is below
// 4p^2 < 2^126, so adding m p keeps it below 2^127.
inline std::uint64_t montgomery_mul(std::uint64_t a, std::uint64_t b) {
  const u128 t = static_cast<u128>(a) * b;
  const std::uint64_t m = static_cast<std::uint64_t>(t) * kMinusInverse;
  return static_cast<std::uint64_t>((t + static_cast<u128>(m) * kPrime) >> 64);
}

// x - bound if x >= bound, with a mask: GCC 12 at -O3 splits the paths of the
// conditional form into branches, which random residues mispredict half the time
// (the transform took 40 % longer).
inline std::uint64_t reduce_once(std::uint64_t x, std::uint64_t bound) {
  return x - (bound & (0 - static_cast<std::uint64_t>(x >= bound)));
}

// Sums and differences of values in [0, 2p), kept in [0, 2p).
inline std::uint64_t add2p(std::uint64_t x, std::uint64_t y) { return reduce_once(x + y, kTwoPrime); }
inline std::uint64_t sub2p(std::uint64_t x, std::uint64_t y) { return reduce_once(x - y + kTwoPrime, kTwoPrime); }

// The transform of length two, the same both ways.
inline void transform_of_two(std::uint64_t* a) {
  const std::uint64_t u = a[0], v = a[1];
  a[0] = add2p(u, v);
  a[1] = sub2p(u, v);
}

std::uint64_t pow_mod(std::uint64_t a, std::uint64_t e) {
  std::uint64_t r = 1;
  for (; e != 0; e >>= 1, a = static_cast<std::uint64_t>(static_cast<u128>(a) * a % kPrime)) {
    if (e & 1) r = static_cast<std::uint64_t>(static_cast<u128>(r) * a % kPrime);
  }
  return r;
}

// The roots of unity of every stage with their quotients, forward and inverse: entry
// h + j holds w^j for j < h, w a primitive 2h-th root. The entries of a stage do not
// depend on the transform's length, so one table, grown on demand, serves every
// length; each thread keeps its own.
// The cubes table holds w^3j for j < h / 2 the same way, for the radix-4 stages.
struct RootTable {
  std::vector<std::uint64_t> forward{0, 1}, forward_q{0, shoup_quotient(1)};
  std::vector<std::uint64_t> inverse{0, 1}, inverse_q{0, shoup_quotient(1)};
  std::vector<std::uint64_t> forward3{0, 1}, forward3_q{0, shoup_quotient(1)};
  std::vector<std::uint64_t> inverse3{0, 1}, inverse3_q{0, shoup_quotient(1)};

  void reserve(std::size_t length) {
    const std::size_t have = forward.size();
    if (have >= length) return;
    for (auto* v : {&forward, &forward_q, &inverse, &inverse_q, &forward3, &forward3_q, &inverse3, &inverse3_q}) {
      v->resize(length);
    }
    for (std::size_t h = have; h < length; h *= 2) {
      // A primitive 2h-th root: g^((p - 1) / 2h).
      const std::uint64_t w = pow_mod(kGenerator, (kPrime - 1) / (2 * h));
      const std::uint64_t w_inv = pow_mod(w, 2 * h - 1);
      fill_powers(w, forward.data() + h, forward_q.data() + h, h);
      fill_powers(w_inv, inverse.data() + h, inverse_q.data() + h, h);
      fill_powers(pow_mod(w, 3), forward3.data() + h, forward3_q.data() + h, h / 2);
      fill_powers(pow_mod(w_inv, 3), inverse3.data() + h, inverse3_q.data() + h, h / 2);
    }
  }

  static void fill_powers(std::uint64_t w, std::uint64_t* out, std::uint64_t* out_q, std::size_t h) {
    const std::uint64_t w_q = shoup_quotient(w);
    std::uint64_t x = 1;
    for (std::size_t j = 0; j < h; ++j) {
      out[j] = x;
      out_q[j] = shoup_quotient(x);
      x = reduce_once(shoup_mul(w, w_q, x), kPrime);
    }
  }
};

const RootTable& roots(std::size_t length) {
  thread_local RootTable table;
  table.reserve(length);
  return table;
}

// One stage of half-size h >= 4 over the whole array: x + y and (x - y) w^j.
inline void forward_stage(std::uint64_t* a, std::size_t length, std::size_t h, const RootTable& t) {
  const std::uint64_t* w = t.forward.data() + h;
  const std::uint64_t* wq = t.forward_q.data() + h;
  for (std::size_t start = 0; start < length; start += 2 * h) {
    std::uint64_t* x = a + start;
    std::uint64_t* y = x + h;
    for (std::size_t j = 0; j < h; ++j) {
      const std::uint64_t u = x[j], v = y[j];
      x[j] = add2p(u, v);
      y[j] = shoup_mul(w[j], wq[j], u - v + kTwoPrime);
    }
  }
}

// Stages h and h / 2 at once (h >= 8) on groups of four values x0..x3 a quarter
// block apart: with w a primitive 2h-th root and i = w^(h/2) the fourth root,
// x0 + x2 and x1 + x3 make the outputs at j and j + q (q = h / 2) as a stage of half
// size q would, and (x0 - x2) w^j, (x1 - x3) i w^j those at j + 2q and j + 3q, whose
// stage multiplies by w^2j: w^j and w^3j in all.
inline void forward_radix4(std::uint64_t* a, std::size_t length, std::size_t h, const RootTable& t) {
  const std::size_t q = h / 2;
  const std::uint64_t* w1 = t.forward.data() + h;
  const std::uint64_t* w1q = t.forward_q.data() + h;
  const std::uint64_t* w2 = t.forward.data() + q;
  const std::uint64_t* w2q = t.forward_q.data() + q;
  const std::uint64_t* w3 = t.forward3.data() + h;
  const std::uint64_t* w3q = t.forward3_q.data() + h;
  const std::uint64_t i = t.forward[3], iq = t.forward_q[3];
  for (std::size_t start = 0; start < length; start += 2 * h) {
    std::uint64_t* x = a + start;
    for (std::size_t j = 0; j < q; ++j) {
      const std::uint64_t x0 = x[j], x1 = x[j + q], x2 = x[j + 2 * q], x3 = x[j + 3 * q];
      const std::uint64_t t0 = add2p(x0, x2);
      const std::uint64_t t1 = add2p(x1, x3);
      const std::uint64_t t2 = sub2p(x0, x2);
      const std::uint64_t t3 = shoup_mul(i, iq, x1 - x3 + kTwoPrime);
      x[j] = add2p(t0, t1);
      x[j + q] = shoup_mul(w2[j], w2q[j], t0 - t1 + kTwoPrime);
      x[j + 2 * q] = shoup_mul(w1[j], w1q[j], t2 + t3);
      x[j + 3 * q] = shoup_mul(w3[j], w3q[j], t2 - t3 + kTwoPrime);
    }
  }
}

// Transforms of at most this many values run stage by stage: they fit the level-1
// cache (32 KB). Longer ones split into quarters after their first two stages (or
// before their last two), so that each quarter is finished while it is in the cache.
constexpr std::size_t kCachedLength = 4096;

// Decimation in frequency: natural order in, bit-reversed order out, values in
// [0, 2p) before and after. Stages go two at a time; the last two run together on
// groups of four, where the roots are 1 and the fourth root i.
void forward_transform(std::uint64_t* a, std::size_t length, const RootTable& t) {
  if (length > kCachedLength) {
    forward_radix4(a, length, length / 2, t);
    for (std::size_t k = 0; k < 4; ++k) forward_transform(a + k * (length / 4), length / 4, t);
    return;
  }
  std::size_t h = length / 2;
  for (; h >= 8; h /= 4) forward_radix4(a, length, h, t);
  if (h == 4) forward_stage(a, length, 4, t);
  if (length == 2) {
    transform_of_two(a);
    return;
  }
  const std::uint64_t i = t.forward[3], iq = t.forward_q[3];
  for (std::size_t start = 0; start + 4 <= length; start += 4) {
    std::uint64_t* x = a + start;
    const std::uint64_t s0 = add2p(x[0], x[2]);
    const std::uint64_t s2 = sub2p(x[0], x[2]);
    const std::uint64_t s1 = add2p(x[1], x[3]);
    const std::uint64_t s3 = shoup_mul(i, iq, x[1] - x[3] + kTwoPrime);
    x[0] = add2p(s0, s1);
    x[1] = sub2p(s0, s1);
    x[2] = add2p(s2, s3);
    x[3] = sub2p(s2, s3);
  }
}

// One stage of half-size h >= 4 over the whole array: x + y w^-j and x - y w^-j.
inline void inverse_stage(std::uint64_t* a, std::size_t length, std::size_t h, const RootTable& t) {
  const std::uint64_t* w = t.inverse.data() + h;
  const std::uint64_t* wq = t.inverse_q.data() + h;
  for (std::size_t start = 0; start < length; start += 2 * h) {
    std::uint64_t* x = a + start;
    std::uint64_t* y = x + h;
    for (std::size_t j = 0; j < h; ++j) {
      const std::uint64_t u = x[j], v = shoup_mul(w[j], wq[j], y[j]);
      x[j] = add2p(u, v);
      y[j] = sub2p(u, v);
    }
  }
}

// Stages q and 2q at once (q >= 4) on groups of four values z0..z3 a quarter block
// apart, w a primitive 4q-th root and i its q-th power: with s = z1 w^-2j,
// u = z2 w^-j and v = z3 w^-3j the outputs are (z0 + s) +- (u + v) at j and j + 2q,
// and (z0 - s) +- (u - v) i^-1 at j + q and j + 3q.
inline void inverse_radix4(std::uint64_t* a, std::size_t length, std::size_t q, const RootTable& t) {
  const std::size_t h = 2 * q;
  const std::uint64_t* w1 = t.inverse.data() + h;
  const std::uint64_t* w1q = t.inverse_q.data() + h;
  const std::uint64_t* w2 = t.inverse.data() + q;
  const std::uint64_t* w2q = t.inverse_q.data() + q;
  const std::uint64_t* w3 = t.inverse3.data() + h;
  const std::uint64_t* w3q = t.inverse3_q.data() + h;
  const std::uint64_t i = t.inverse[3], iq = t.inverse_q[3];
  for (std::size_t start = 0; start < length; start += 2 * h) {
    std::uint64_t* x = a + start;
    for (std::size_t j = 0; j < q; ++j) {
      const std::uint64_t z0 = x[j];
      const std::uint64_t s = shoup_mul(w2[j], w2q[j], x[j + q]);
      const std::uint64_t u = shoup_mul(w1[j], w1q[j], x[j + 2 * q]);
      const std::uint64_t v = shoup_mul(w3[j], w3q[j], x[j + 3 * q]);
      const std::uint64_t e0 = add2p(z0, s);
      const std::uint64_t e1 = sub2p(z0, s);
      const std::uint64_t o0 = add2p(u, v);
      const std::uint64_t o1 = shoup_mul(i, iq, u - v + kTwoPrime);
      x[j] = add2p(e0, o0);
      x[j + 2 * q] = sub2p(e0, o0);
      x[j + q] = add2p(e1, o1);
      x[j + 3 * q] = sub2p(e1, o1);
    }
  }
}

// Decimation in time with the inverse roots: bit-reversed order in, natural order
// out, every value length times too large; values in [0, 2p) before and after. The
// first two stages run together on groups of four, the others two at a time.
void inverse_transform(std::uint64_t* a, std::size_t length, const RootTable& t) {
  if (length > kCachedLength) {
    for (std::size_t k = 0; k < 4; ++k) inverse_transform(a + k * (length / 4), length / 4, t);
    inverse_radix4(a, length, length / 4, t);
    return;
  }
  if (length == 2) {
    transform_of_two(a);
    return;
  }
  const std::uint64_t i = t.inverse[3], iq = t.inverse_q[3];
  for (std::size_t start = 0; start + 4 <= length; start += 4) {
    std::uint64_t* x = a + start;
    const std::uint64_t s0 = add2p(x[0], x[1]);
    const std::uint64_t s1 = sub2p(x[0], x[1]);
    const std::uint64_t s2 = add2p(x[2], x[3]);
    const std::uint64_t s3 = shoup_mul(i, iq, x[2] - x[3] + kTwoPrime);
    x[0] = add2p(s0, s2);
    x[2] = sub2p(s0, s2);
    x[1] = add2p(s1, s3);
    x[3] = sub2p(s1, s3);
  }
  std::size_t h = 4;
  for (; 4 * h <= length; h *= 4) inverse_radix4(a, length, h, t);
  if (h < length) inverse_stage(a, length, h, t);
}

// x 2^64 mod p: the Montgomery form of x, which montgomery_mul multiplies by x.
std::uint64_t montgomery_form(std::uint64_t x) {
  return static_cast<std::uint64_t>((static_cast<u128>(x) << 64) % kPrime);
}

// The radix-3 stage of a length 3M: with n = n1 + M n2 and k = 3 k1 + k2,
// w_N^(nk) = w_M^(n1 k1) w_N^(n1 k2) w_3^(n2 k2), so block k2 of the result is the
// length-M transform of y_k2[n1] = w_N^(n1 k2) sum over n2 of x[n1 + M n2] w_3^(n2 k2).
// The roots of one direction are given; the inverse uses the same stage after the
// blocks, with the twiddles applied before the sums instead of after.
struct Radix3 {
  std::uint64_t omega, omega_q;     // a primitive cube root of unity and its quotient
  std::uint64_t step;               // w_N, Montgomery form
  std::uint64_t step_square;        // w_N^2, Montgomery form

  Radix3(std::size_t length, bool inverse) {
    std::uint64_t w = pow_mod(kGenerator, (kPrime - 1) / length);
    if (inverse) w = pow_mod(w, length - 1);
    omega = pow_mod(w, length / 3);
    omega_q = shoup_quotient(omega);
    step = montgomery_form(w);
    step_square = montgomery_form(static_cast<std::uint64_t>(static_cast<u128>(w) * w % kPrime));
  }

  // (a + b + c, a + w b + w^2 c, a + w^2 b + w c) from a, b, c in [0, 2p): the first
  // in [0, 2p), the others in [0, 4p). w^2 = -1 - w gives the last two as
  // (a - c) + w (b - c) and (a - b) - w (b - c).
  void sums(std::uint64_t a, std::uint64_t b, std::uint64_t c, std::uint64_t& s0, std::uint64_t& s1,
            std::uint64_t& s2) const {
    const std::uint64_t u = shoup_mul(omega, omega_q, b - c + kTwoPrime);
    s0 = add2p(add2p(a, b), c);
    s1 = sub2p(a, c) + u;
    s2 = sub2p(a, b) + (kTwoPrime - u);
  }
};

// x w in [0, 2p) for x < 4p and w in Montgomery form below 2p: the product is below
// 8p^2 < 2^127, the Montgomery result below 3p.
inline std::uint64_t twiddle(std::uint64_t x, std::uint64_t w) { return reduce_once(montgomery_mul(x, w), kTwoPrime); }

void forward_radix3(std::uint64_t* a, std::size_t length, const RootTable& t) {
  const std::size_t m = length / 3;
  const Radix3 r(length, false);
  std::uint64_t w1 = montgomery_form(1), w2 = w1;
  for (std::size_t i = 0; i < m; ++i) {
    std::uint64_t s0, s1, s2;
    r.sums(a[i], a[i + m], a[i + 2 * m], s0, s1, s2);
    a[i] = s0;
    a[i + m] = twiddle(s1, w1);
    a[i + 2 * m] = twiddle(s2, w2);
    w1 = montgomery_mul(w1, r.step);
    w2 = montgomery_mul(w2, r.step_square);
  }
  for (std::size_t k = 0; k < 3; ++k) forward_transform(a + k * m, m, t);
}

void inverse_radix3(std::uint64_t* a, std::size_t length, const RootTable& t) {
  const std::size_t m = length / 3;
  for (std::size_t k = 0; k < 3; ++k) inverse_transform(a + k * m, m, t);
  const Radix3 r(length, true);
  std::uint64_t w1 = montgomery_form(1), w2 = w1;
  for (std::size_t i = 0; i < m; ++i) {
    std::uint64_t s0, s1, s2;
    r.sums(a[i], twiddle(a[i + m], w1), twiddle(a[i + 2 * m], w2), s0, s1, s2);
    a[i] = s0;
    a[i + m] = reduce_once(s1, kTwoPrime);
    a[i + 2 * m] = reduce_once(s2, kTwoPrime);
    w1 = montgomery_mul(w1, r.step);
    w2 = montgomery_mul(w2, r.step_square);
  }
}

// Either kind of length: 2^k, or 3 * 2^k with k >= 2.
void forward_any(std::uint64_t* a, std::size_t length) {
  if (length % 3 == 0) forward_radix3(a, length, roots(length / 3));
  else forward_transform(a, length, roots(length));
}

void inverse_any(std::uint64_t* a, std::size_t length) {
  if (length % 3 == 0) inverse_radix3(a, length, roots(length / 3));
  else inverse_transform(a, length, roots(length));
}

// The limbs cut into base 10^6 pieces, zeros up to length.
void to_pieces(const Limb* a, std::size_t na, std::uint64_t* out, std::size_t length) {
  for (std::size_t i = 0; i < na; ++i) {
    const Limb low = a[i] % (kPiece * kPiece), high = a[i] / (kPiece * kPiece);
    out[3 * i] = low % kPiece;
    out[3 * i + 1] = low / kPiece;
    out[3 * i + 2] = high;
  }
  std::fill(out + kPiecesPerLimb * na, out + length, 0);
}

// The cyclic convolution of a's pieces with b's, in [0, p) each: the coefficients of
// a b modulo x^length - 1. 3 na <= length.
std::unique_ptr<std::uint64_t[]> convolve(const Limb* a, std::size_t na, const PieceTransform& b) {
  const std::size_t length = b.length;
  auto fa = std::make_unique_for_overwrite<std::uint64_t[]>(length);
  to_pieces(a, na, fa.get(), length);
  forward_any(fa.get(), length);
  // The pointwise products, times 2^64 / length: undoes the Montgomery product's
  // 1 / 2^64 and the inverse transform's factor at once.
  const std::uint64_t scale = static_cast<std::uint64_t>(
      (static_cast<u128>(pow_mod(length % kPrime, kPrime - 2)) << 64) % kPrime);
  const std::uint64_t scale_q = shoup_quotient(scale);
  const std::uint64_t* fb = b.values.get();
  for (std::size_t i = 0; i < length; ++i) fa[i] = shoup_mul(scale, scale_q, montgomery_mul(fa[i], fb[i]));
  inverse_any(fa.get(), length);
  for (std::size_t i = 0; i < length; ++i) fa[i] = reduce_once(fa[i], kPrime);
  return fa;
}

// Pieces c[0, n) of any size below 2^63 into base 10^6 digits, in place, with the
// carry out of the top returned. The coefficient is split before the carry is added,
// so that every sum stays within 64 bits.
std::uint64_t carry_pieces(std::uint64_t* c, std::size_t n, std::uint64_t carry) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint64_t t = c[i] % kPiece + carry;
    carry = c[i] / kPiece + t / kPiece;
    c[i] = t % kPiece;
  }
  return carry;
}

// Base 10^6 digits c[0, n) modulo 10^(6n) - 1, where 10^(6n) = 1: the carry out of
// the top goes round to the bottom until none is left (the second round carries at
// most one). The result is in [0, 10^(6n) - 1]; all digits 999999 stand for 0.
void carry_around(std::uint64_t* c, std::size_t n) {
  for (std::uint64_t carry = carry_pieces(c, n, 0); carry != 0;) carry = carry_pieces(c, n, carry);
}

}  // namespace

std::size_t transform_length(std::size_t pieces) {
  const std::size_t power = std::bit_ceil(std::max<std::size_t>(pieces, 4));
  const std::size_t three_quarters = power / 4 * 3;  // 3 * 2^k with k >= 2 from 16 on
  return power >= 16 && three_quarters >= pieces ? three_quarters : power;
}

PieceTransform transform_limbs(const Limb* x, std::size_t nx, std::size_t length) {
  PieceTransform t;
  t.length = length;
  t.values = std::make_unique_for_overwrite<std::uint64_t[]>(length);
  to_pieces(x, nx, t.values.get(), length);
  forward_any(t.values.get(), length);
  return t;
}

void multiply_by_transform(const Limb* a, std::size_t na, const PieceTransform& b, std::size_t nb, Limb* out) {
  const auto c = convolve(a, na, b);
  // Whole limbs: a b < B^(na+nb), so the pieces above stay zero and nothing wraps.
  std::uint64_t* pieces = c.get();
  carry_pieces(pieces, kPiecesPerLimb * (na + nb), 0);
  for (std::size_t i = 0; i < na + nb; ++i) {
    out[i] = pieces[3 * i] + pieces[3 * i + 1] * kPiece + pieces[3 * i + 2] * (kPiece * kPiece);
  }
}

void multiply_transform(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out) {
  multiply_by_transform(a, na, transform_limbs(b, nb, transform_length(kPiecesPerLimb * (na + nb))), nb, out);
}

bool subtract_product_wrapped(const Limb* w, std::size_t nw, const Limb* a, std::size_t na, const PieceTransform& b,
                              Limbs& magnitude) {
  const std::size_t length = b.length;
  const auto product = convolve(a, na, b);
  carry_around(product.get(), length);
  // M - a b (M = 10^(6 length) - 1, the nines' complement of each digit) plus w folded
  // into length pieces: w - a b modulo M with no digit below zero.
  const auto diff = std::make_unique<std::uint64_t[]>(length);
  for (std::size_t i = 0; i < length; ++i) diff[i] = kPiece - 1 - product[i];
  for (std::size_t i = 0; i < nw; ++i) {
    const Limb low = w[i] % (kPiece * kPiece), high = w[i] / (kPiece * kPiece);
    const std::uint64_t parts[3] = {low % kPiece, low / kPiece, high};
    for (std::size_t k = 0; k < kPiecesPerLimb; ++k) diff[(kPiecesPerLimb * i + k) % length] += parts[k];
  }
  carry_around(diff.get(), length);
  // diff holds w - a b modulo M = 10^(6 length) - 1 in [0, M]; |w - a b| < M / 2, so a
  // value up to (M - 1) / 2 (top digit below 500000) is the difference itself and a
  // larger one is M less, whose magnitude is the nines' complement of each digit.
  const bool negative = diff[length - 1] >= kPiece / 2;
  if (negative) {
    for (std::size_t i = 0; i < length; ++i) diff[i] = kPiece - 1 - diff[i];
  }
  const std::size_t limbs = (length + kPiecesPerLimb - 1) / kPiecesPerLimb;
  magnitude.assign(limbs, 0);
  for (std::size_t i = 0; i < length; ++i) {
    static constexpr Limb kWeights[3] = {1, kPiece, kPiece * kPiece};
    magnitude[i / kPiecesPerLimb] += diff[i] * kWeights[i % kPiecesPerLimb];
  }
  trim(magnitude);
  return negative && !magnitude.empty();  // all nines: M, which is 0
}

}  // namespace zelvo::decimal::detail
