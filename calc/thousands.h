#pragma once
// How a result is shown: the integer part in groups of three digits.

#include <string>
#include <string_view>

namespace zelvo::calc {

// Separates the digits before the point into groups of three from the right with ",";
// a leading "-", the point and every fraction digit stay exactly as given.
// "12042463" -> "12,042,463", "1234567.891" -> "1,234,567.891", "0.5" -> "0.5".
std::string groupThousands(std::string_view number);

}  // namespace zelvo::calc
