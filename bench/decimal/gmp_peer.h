#pragma once
// The benchmark's peer: the same work as topla, cikar, carp and bolm done with GMP, from
// decimal text to decimal text, giving the very same result texts. GMP has to turn
// the texts into binary and back, which is the fair price of a text interface.

#include <gmp.h>

#include <string>
#include <string_view>

namespace zelvo::decimal::bench {

class GmpPeer {
 public:
  GmpPeer();
  ~GmpPeer();
  GmpPeer(const GmpPeer&) = delete;
  GmpPeer& operator=(const GmpPeer&) = delete;

  // Operands are unsigned integers without leading zeros, as the benchmark makes them.
  std::string topla(std::string_view a, std::string_view b);
  std::string cikar(std::string_view a, std::string_view b);
  std::string carp(std::string_view a, std::string_view b);
  std::string bolm(std::string_view a, std::string_view b);

 private:
  void read(mpz_t to, std::string_view text);
  // The digits of x, right-aligned in width characters with leading zeros.
  std::string padded(const mpz_t x, std::size_t width);

  mpz_t a_, b_, r_, rem_, scale_;
  std::string text_;
};

}  // namespace zelvo::decimal::bench
