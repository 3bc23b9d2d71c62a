#pragma once
// How texts of the area and of the rate set become decimal strings for the arithmetic.

#include <optional>
#include <string>
#include <string_view>

#include "rates/no_rate.h"

namespace zelvo::calc {

// An amount as the evaluation collected it (digits and points; empty reads as "0")
// -> a decimal string without leading zeros. The amount ends at a second point, and a
// point without a digit on one side gets one: ".5" is "0.5", "5." is "5", "." is "0",
// "1.2.9" is "1.2".
std::string amountValue(std::string_view raw);

// Whether amountValue(raw) is raw itself, as for most amounts: a first digit other than
// "0" (or a lone "0" before the point), at most one point, not at the end.
bool isFinalAmount(std::string_view raw);

// A rate or unit text as the rate set holds it ("1,497,192") -> its value without the
// "," separators, or nothing when a comma stands anywhere but between groups of three
// digits (commasSeparateThousands) or the rest is not a plain non-negative number
// (empty, letters, a sign, two points). Every rate the calculator uses, from any file,
// becomes a number here and only here.
std::optional<std::string> rateValue(std::string_view text);

// ayik of a result of the decimal routines: leading zeros go, one stays before a point.
// Non-negative results, which an evaluation nearly always meets, lose them in place,
// sparing a copy of every running result.
std::string normalised(std::string s);

}  // namespace zelvo::calc
