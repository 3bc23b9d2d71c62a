#pragma once
// topla, cikar, carp and bolm for callers that hold operands already in the grammar of
// decimal.h (results of these routines, ayik's output, amounts the caller built
// digit by digit): each operand is only split at its sign and point, not read again
// for stray characters, which is a large part of what a short operation costs.
// Results and lengths are exactly those of the entry points in decimal.h. An operand outside the grammar must not be passed.

#include <string>
#include <string_view>

#include "decimal/decimal.h"

namespace zelvo::decimal::well_formed {

std::string topla(std::string_view a, std::string_view b);
std::string cikar(std::string_view a, std::string_view b);
std::string carp(std::string_view a, std::string_view b);
std::string bolm(std::string_view a, std::string_view b);
Division divide(std::string_view a, std::string_view b);

}  // namespace zelvo::decimal::well_formed
