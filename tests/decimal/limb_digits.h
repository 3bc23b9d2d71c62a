#pragma once
// The decimal text of a limb array, written independently of the library's own
// conversions, for tests and fuzz targets that compare limb kernels with GMP.

#include <cstddef>
#include <string>

#include "decimal/limb_spans.h"

namespace zelvo::decimal::test {

// x[0, n) as digits without leading zeros; "0" for zero.
inline std::string digits_of(const detail::Limb* x, std::size_t n) {
  n = detail::significant(x, n);
  if (n == 0) return "0";
  std::string s = std::to_string(x[n - 1]);
  for (std::size_t i = n - 1; i-- > 0;) {
    const std::string limb = std::to_string(x[i]);
    s.append(18 - limb.size(), '0').append(limb);
  }
  return s;
}

}  // namespace zelvo::decimal::test
