// Division by reciprocals: Newton's iteration gives an approximate reciprocal of the
// divisor's top limbs, a product with it gives quotient limbs that are right or off
// by a few units, and a product with the divisor gives the exact remainder that
// settles them. Every step is a product, so the whole division costs a few products
// of the quotient's (or the divisor's, if shorter) length instead of the product of
// the two lengths that long division costs.
#include <algorithm>
#include <bit>

#include "decimal/limb_spans.h"
#include "decimal/word_arithmetic.h"

namespace zelvo::decimal::detail {
namespace {

// Reciprocals of at most this many limbs come from one long division.
constexpr std::size_t kNewtonMin = 48;
// Extra limbs of the reciprocal beyond the quotient limbs it is to give: they keep
// the estimate's error below one unit of the last quotient limb but rarely.
constexpr std::size_t kGuardLimbs = 2;
// From this many limbs, a product whose result is known to be short (an error term,
// a remainder) is formed modulo 10^(6L) - 1 at half the transform length.
constexpr std::size_t kWrapMin = 400;
// A quotient estimate is settled by at most this many corrections (it is within a
// few units); more, or a remainder that fails its check, would mean the estimate went
// wrong, and the long division answers instead.
constexpr int kMaxCorrections = 16;

// x[0, n) as Limbs, no high zero limbs.
Limbs span_limbs(const Limb* x, std::size_t n) {
  Limbs v(significant(x, n));
  std::copy(x, x + v.size(), v.begin());
  return v;
}

// x + 1 and x - 1 in place; x is not zero for the decrement.
void increment(Limbs& x) {
  const Limb one = 1;
  x.resize(x.size() + 1, 0);
  add_in_place(x.data(), x.size(), &one, 1);
  trim(x);
}
void decrement(Limbs& x) {
  const Limb one = 1;
  subtract_in_place(x.data(), x.size(), &one, 1);
  trim(x);
}

// x modulo B - 1 (B = 10^18 = 1 modulo B - 1: the sum of the limbs), to check a
// remainder formed modulo another number.
std::uint64_t residue(const Limb* x, std::size_t n) {
  u128 sum = 0;
  for (std::size_t i = 0; i < n; ++i) sum += x[i];
  return static_cast<std::uint64_t>(sum % (kBase - 1));
}

// w - a b as a sign and a magnitude, b's transform given when long (then the
// difference must be known to be far below 10^(6L) / 2, see subtract_product_wrapped).
bool subtract_product(const Limb* w, std::size_t nw, const Limb* a, std::size_t na, const Limb* b, std::size_t nb,
                      const PieceTransform* b_transform, Limbs& magnitude) {
  if (b_transform != nullptr) return subtract_product_wrapped(w, nw, a, na, *b_transform, magnitude);
  magnitude.assign(na + nb, 0);
  multiply_spans(a, na, b, nb, magnitude.data());
  trim(magnitude);
  if (compare(magnitude.data(), magnitude.size(), w, nw) > 0) {
    subtract_in_place(magnitude.data(), magnitude.size(), w, significant(w, nw));
    trim(magnitude);
    return true;
  }
  Limbs difference = span_limbs(w, nw);
  subtract_in_place(difference.data(), difference.size(), magnitude.data(), magnitude.size());
  trim(difference);
  magnitude = std::move(difference);
  return false;
}

// An approximation X of B^2k / A (B = 10^18) for A = a[0, k), a[k - 1] >= B / 10:
// B^k < B^2k / A <= 10 B^k, and X is within a few units of it.
//
// Newton's step for 1 / A doubles the correct limbs: from Xh ~ B^2h / Ah for the top
// h limbs Ah of A, the error term E = B^(k+h) - A Xh (small: a few units of B^k)
// gives X = Xh B^(k-h) + Xh E / B^2h. Only E's top limbs matter to the last unit.
Limbs reciprocal(const Limb* a, std::size_t k) {
  if (k <= kNewtonMin) {
    Limbs power(2 * k + 1, 0);
    power[2 * k] = 1;
    return divide_long_limbs(power.data(), power.size(), a, k).quotient;
  }
  const std::size_t h = k / 2 + 1;
  const Limbs xh = reciprocal(a + (k - h), h);

  Limbs power(k + h + 1, 0);
  power[k + h] = 1;
  const bool wrapped = h >= kWrapMin && xh.size() <= kTransformMaxLimbs;
  PieceTransform a_transform;
  if (wrapped) a_transform = transform_limbs(a, k, transform_length(3 * (k + 2)));
  Limbs e;
  const bool too_large = subtract_product(power.data(), power.size(), xh.data(), xh.size(), a, k,
                                          wrapped ? &a_transform : nullptr, e);
  // Xh E / B^2h with E cut to E / B^(h-1): the cut moves the result by at most
  // Xh / B^(h+1) < 1.
  const std::size_t cut = h - 1;
  Limbs x(k + 2, 0);
  std::copy(xh.begin(), xh.end(), x.begin() + static_cast<std::ptrdiff_t>(k - h));
  if (e.size() > cut) {
    const std::size_t ne = e.size() - cut;
    Limbs c(xh.size() + ne);
    multiply_spans(xh.data(), xh.size(), e.data() + cut, ne, c.data());
    const std::size_t drop = h + 1;
    if (c.size() > drop) {
      const Limb* correction = c.data() + drop;
      const std::size_t nc = significant(correction, c.size() - drop);
      if (too_large) subtract_in_place(x.data(), x.size(), correction, nc);
      else add_in_place(x.data(), x.size(), correction, nc);
    }
  }
  trim(x);
  return x;
}

// The work of a transform that holds `pieces` pieces, in butterflies.
double transform_work(std::size_t pieces) {
  const std::size_t length = transform_length(pieces);
  return static_cast<double>(length) * std::bit_width(length);
}

// The length b of the quotient blocks for a quotient of q limbs and a divisor of nd:
// the divisor's length when the quotient is at least twice as long, else the half,
// third or quarter of the quotient whose transforms cost the least. A block of b
// limbs needs a reciprocal of b + 2 limbs (some six transforms of its length), a
// product with it (two transforms of twice the length, and its own transform once) and
// a remainder modulo 10^(6L) - 1 (two transforms of the divisor's length, and the
// divisor's once); the lengths go up in steps, so fewer blocks are not always less
// work.
std::size_t block_limbs(std::size_t q, std::size_t nd) {
  if (q >= 2 * nd) return nd;
  std::size_t best = (q + 1) / 2;
  double best_work = 0;
  for (std::size_t blocks = 2; blocks <= 4; ++blocks) {
    const std::size_t b = (q + blocks - 1) / blocks;
    if (blocks > 2 && b < kWrapMin) break;
    const double work = static_cast<double>(blocks + 1) * transform_work(3 * (2 * b + 5)) +
                        static_cast<double>(2 * blocks + 1) * transform_work(3 * (nd + 2)) +
                        6 * transform_work(3 * (b + 4));
    if (blocks == 2 || work < best_work) {
      best = b;
      best_work = work;
    }
  }
  return best;
}

// The top limbs of d as a k-limb number A (low zero limbs added when d is shorter):
// A = d / B^(nd-k) truncated, or d B^(k-nd).
Limbs top_limbs(const Limb* d, std::size_t nd, std::size_t k) {
  Limbs a(k, 0);
  if (k <= nd) std::copy(d + (nd - k), d + nd, a.begin());
  else std::copy(d, d + nd, a.begin() + static_cast<std::ptrdiff_t>(k - nd));
  return a;
}

}  // namespace

// The quotient comes in blocks of b limbs from the top (see block_limbs: shorter
// blocks need a reciprocal of less precision, and their products fit shorter
// transforms). A window W of nd + bl limbs of the running remainder is below D B^bl:
// the top block's ends with a zero limb above n (and D > B^nd / 10), the others start
// with the previous remainder, below D. Then
// q = W X / B^(k+nd), with X ~ B^2k / A of k = b + 2 limbs, is within a few units of
// W / D: the reciprocal's error, the cut of D to A and the cut of W to its top limbs
// each move it by far less than one. The exact remainder W - q D settles q; as it is
// that small, the product q D is needed only modulo 10^(6L) - 1.
Quotient divide_by_reciprocal(const Limb* n, std::size_t nn, const Limb* d, std::size_t nd) {
  nn = significant(n, nn);
  if (nn < nd) return {{}, nn == 0};
  const std::size_t m = nn - nd;  // the quotient has m + 1 limbs
  const std::size_t b = block_limbs(m + 1, nd);
  const std::size_t k = b + kGuardLimbs;
  const Limbs a = top_limbs(d, nd, k);
  const Limbs x = reciprocal(a.data(), k);

  // W's top k + 2 limbs are enough for q: the cut moves it by less than 10 / B^2.
  const std::size_t w_used = k + 2;
  // (The kept transforms' products stay exact up to kTransformMaxLimbs limbs.)
  const bool long_products = b >= kWrapMin && k + 2 <= kTransformMaxLimbs;
  PieceTransform x_transform, d_transform;
  if (long_products) {
    x_transform = transform_limbs(x.data(), x.size(), transform_length(3 * (w_used + x.size())));
    d_transform = transform_limbs(d, nd, transform_length(3 * (nd + 2)));
  }
  const std::uint64_t d_residue = residue(d, nd);

  Limbs u(nn + 1, 0);  // the running remainder
  std::copy(n, n + nn, u.begin());
  Quotient result;
  result.quotient.assign(m + 1, 0);
  Limbs product, r;
  for (std::size_t hi = m + 1; hi > 0;) {
    const std::size_t bl = std::min(b, hi);
    const std::size_t j = hi - bl;
    hi = j;
    // The window W = u[j, j + nd + bl); the top block's ends with u's zero top limb.
    Limb* w = u.data() + j;
    const std::size_t nw = nd + bl;
    const std::size_t s = nw > w_used ? nw - w_used : 0;
    product.assign(nw - s + x.size(), 0);
    if (long_products) multiply_by_transform(w + s, nw - s, x_transform, x.size(), product.data());
    else multiply_spans(w + s, nw - s, x.data(), x.size(), product.data());
    const std::size_t shift = k + nd - s;
    Limbs q = product.size() > shift ? span_limbs(product.data() + shift, product.size() - shift) : Limbs();

    // R = W - q D, brought into [0, D) by moving q.
    const bool negative =
        subtract_product(w, nw, q.data(), q.size(), d, nd, long_products ? &d_transform : nullptr, r);
    if (long_products) {
      const u128 qd = static_cast<u128>(residue(q.data(), q.size())) * d_residue;
      const std::uint64_t rr = residue(r.data(), r.size());
      const u128 lhs = (qd + (negative ? kBase - 1 - rr : rr)) % (kBase - 1);
      if (lhs != residue(w, nw)) return divide_long_limbs(n, nn, d, nd);
    }
    int corrections = 0;
    if (negative) {
      // q is too large: W - (q - t) D = t D - |R| for the first t with t D >= |R|.
      for (;; ++corrections) {
        if (corrections == kMaxCorrections) return divide_long_limbs(n, nn, d, nd);
        decrement(q);
        if (compare(r.data(), r.size(), d, nd) <= 0) break;
        subtract_in_place(r.data(), r.size(), d, nd);
        trim(r);
      }
      Limbs positive = span_limbs(d, nd);
      subtract_in_place(positive.data(), positive.size(), r.data(), r.size());
      trim(positive);
      r = std::move(positive);
    }
    for (; compare(r.data(), r.size(), d, nd) >= 0; ++corrections) {
      if (corrections == kMaxCorrections) return divide_long_limbs(n, nn, d, nd);
      subtract_in_place(r.data(), r.size(), d, nd);
      trim(r);
      increment(q);
    }
    std::fill(w, w + nw, 0);
    std::copy(r.begin(), r.end(), w);
    add_in_place(result.quotient.data() + j, result.quotient.size() - j, q.data(), q.size());
  }
  trim(result.quotient);
  result.exact = significant(u.data(), nd) == 0;
  return result;
}

}  // namespace zelvo::decimal::detail
