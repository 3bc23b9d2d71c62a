/*
 * Turns both decimal texts into GMP integers, computes there and prints the result back as decimal
 * digits, padded to a width that follows from the operand lengths. Calls share the mpz_t members,
 * so each one overwrites what the last one left.
 */
#include "bench/decimal/gmp_peer.h"

#include <algorithm>

namespace zelvo::decimal::bench {

GmpPeer::GmpPeer() {
  mpz_inits(a_, b_, r_, rem_, scale_, nullptr);
  mpz_ui_pow_ui(scale_, 10, 17);
}

GmpPeer::~GmpPeer() { mpz_clears(a_, b_, r_, rem_, scale_, nullptr); }

void GmpPeer::read(mpz_t to, std::string_view text) {
  text_.assign(text);
  mpz_set_str(to, text_.c_str(), 10);
}

std::string GmpPeer::padded(const mpz_t x, std::size_t width) {
  // mpz_get_str needs room for a sign and the terminator beyond the digits; the cut at the first
  // zero byte drops what is left over.
  std::string digits(mpz_sizeinbase(x, 10) + 2, '\0');
  mpz_get_str(digits.data(), 10, x);
  digits.resize(digits.find('\0'));
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string GmpPeer::topla(std::string_view a, std::string_view b) {
  read(a_, a);
  read(b_, b);
  mpz_add(r_, a_, b_);
  return padded(r_, std::max(a.size(), b.size()) + 1);
}

std::string GmpPeer::cikar(std::string_view a, std::string_view b) {
  read(a_, a);
  read(b_, b);
  mpz_sub(r_, a_, b_);
  const bool negative = mpz_sgn(r_) < 0;
  // The sign comes off first so that padding zeros land behind it: 3 - 12 gives "-09".
  mpz_abs(r_, r_);
  std::string digits = padded(r_, std::max(a.size(), b.size()));
  if (negative) digits.insert(digits.begin(), '-');
  return digits;
}

std::string GmpPeer::carp(std::string_view a, std::string_view b) {
  read(a_, a);
  read(b_, b);
  mpz_mul(r_, a_, b_);
  return padded(r_, a.size() + b.size() + 1);
}

std::string GmpPeer::bolm(std::string_view a, std::string_view b) {
  read(a_, a);
  read(b_, b);
  mpz_mul(a_, a_, scale_);
  mpz_tdiv_qr(r_, rem_, a_, b_);
  std::string q = padded(r_, 18);
  const std::size_t int_len = q.size() - 17;
  std::size_t end = q.size();
  while (end > int_len + 1 && q[end - 1] == '0') --end;
  // The point is left out only for an exact whole quotient: 6 / 3 gives "2", but 1 / 10^18 leaves
  // a remainder and gives "0.0".
  if (mpz_sgn(rem_) == 0 && end == int_len + 1 && q[int_len] == '0') {
    q.resize(int_len);
  } else {
    q.resize(end);
    q.insert(int_len, 1, '.');
  }
  return q;
}

}  // namespace zelvo::decimal::bench
