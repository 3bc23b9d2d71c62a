#pragma once
// How a result is shown: the integer part in groups of three digits.

#include <string>
#include <string_view>

namespace zelvo::calc {

// Separates the digits before the point into groups of three from the right with ",";
// a leading "-", the point and every fraction digit stay exactly as given.
// "12042463" -> "12,042,463", "1234567.891" -> "1,234,567.891", "0.5" -> "0.5".
// suffix (a currency code) follows in the same text, which spares the result a second
// allocation.
std::string groupThousands(std::string_view number, std::string_view suffix = {});

}  // namespace zelvo::calc
