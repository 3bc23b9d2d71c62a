#pragma once
// Limb arithmetic on raw spans (pointer and length, little-endian, base 10^18): the
// pieces that multiplication and division share. No routine allocates.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "decimal/limbs.h"

namespace zelvo::decimal::detail {

// Length of x[0, n) without its high zero limbs.
inline std::size_t significant(const Limb* x, std::size_t n) {
  while (n > 0 && x[n - 1] == 0) --n;
  return n;
}

// r[0, nr) += x[0, nx), nx <= nr; returns the carry out of r's top limb (0 or 1).
inline Limb add_in_place(Limb* r, std::size_t nr, const Limb* x, std::size_t nx) {
  Limb carry = 0;
  std::size_t i = 0;
  for (; i < nx; ++i) {
    const Limb s = r[i] + x[i] + carry;
    carry = s >= kBase;
    r[i] = s - (kBase & (0 - carry));  // a mask, not a branch: carries are random
  }
  for (; carry && i < nr; ++i) {
    const Limb s = r[i] + 1;
    carry = s >= kBase;
    r[i] = carry ? 0 : s;
  }
  return carry;
}

// r[0, nr) -= x[0, nx), nx <= nr; returns the borrow out of r's top limb (0 or 1,
// when x was larger: r then holds kBase^nr + r - x).
inline Limb subtract_in_place(Limb* r, std::size_t nr, const Limb* x, std::size_t nx) {
  Limb borrow = 0;
  std::size_t i = 0;
  for (; i < nx; ++i) {
    const Limb sub = x[i] + borrow;
    borrow = r[i] < sub;
    r[i] = r[i] - sub + (kBase & (0 - borrow));
  }
  for (; borrow && i < nr; ++i) {
    borrow = r[i] == 0;
    r[i] = borrow ? kBase - 1 : r[i] - 1;
  }
  return borrow;
}

// Sign of x[0, nx) - y[0, ny): -1, 0 or 1. High zero limbs are allowed.
inline int compare(const Limb* x, std::size_t nx, const Limb* y, std::size_t ny) {
  nx = significant(x, nx);
  ny = significant(y, ny);
  if (nx != ny) return nx < ny ? -1 : 1;
  for (std::size_t i = nx; i-- > 0;) {
    if (x[i] != y[i]) return x[i] < y[i] ? -1 : 1;
  }
  return 0;
}

// out[0, na + nb) = a * b for any lengths (a zero length gives zeros). out must not
// overlap a or b.
void multiply_spans(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out);

// The transform's products are exact while the shorter operand has at most this many
// limbs (27 million digits): their convolution sums stay below its prime.
inline constexpr std::size_t kTransformMaxLimbs = 1'500'000;

// out[0, na + nb) = a * b by a number-theoretic transform, 1 <= nb <= na and
// nb <= kTransformMaxLimbs: what multiply_spans uses for long operands, callable
// directly by the tests.
void multiply_transform(const Limb* a, std::size_t na, const Limb* b, std::size_t nb, Limb* out);

// A number cut into base 10^6 pieces and transformed at a length of 2^k or 3 * 2^k
// pieces (limb_transform.cpp), kept to multiply it by several others.
struct PieceTransform {
  std::size_t length = 0;
  std::unique_ptr<std::uint64_t[]> values;
};

// The least transform length (2^k or 3 * 2^k) that holds `pieces` pieces.
std::size_t transform_length(std::size_t pieces);

// The transform of x[0, nx) at `length` pieces, 3 nx <= length.
PieceTransform transform_limbs(const Limb* x, std::size_t nx, std::size_t length);

// out[0, na + nb) = a * b, b[0, nb) given by its transform of length >= 3 (na + nb),
// na or nb <= kTransformMaxLimbs.
void multiply_by_transform(const Limb* a, std::size_t na, const PieceTransform& b, std::size_t nb, Limb* out);

// w - a * b when its magnitude is known to be below M / 2, M = 10^(6 L) - 1 and L the
// length of b's transform (3 na <= L, na or nb <= kTransformMaxLimbs): only the
// product modulo M is formed, at half the length the whole product needs when w - a b
// is much shorter than a b. The magnitude goes to `magnitude` (no high zero limbs);
// returns whether it is negative. Outside that bound the result is w - a b plus some
// multiple of M.
bool subtract_product_wrapped(const Limb* w, std::size_t nw, const Limb* a, std::size_t na, const PieceTransform& b,
                              Limbs& magnitude);

// n / d truncated, d's top limb with 18 digits (or d of one limb), no high zero limbs
// in d: the long division (quadratic) and the division by reciprocals (as fast as a
// few products), each used by divide_aligned on its own lengths and callable
// directly by the tests.
Quotient divide_long_limbs(const Limb* n, std::size_t nn, const Limb* d, std::size_t nd);
Quotient divide_by_reciprocal(const Limb* n, std::size_t nn, const Limb* d, std::size_t nd);

}  // namespace zelvo::decimal::detail
