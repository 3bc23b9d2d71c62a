#pragma once
// Exact arithmetic on numbers written as decimal digit strings (placeholder; the
// decimal library replaces this header).

#include <string>
#include <string_view>

namespace zelvo::decimal {

std::string topla(std::string_view a, std::string_view b);
std::string cikar(std::string_view a, std::string_view b);
std::string carp(std::string_view a, std::string_view b);
std::string bolm(std::string_view a, std::string_view b);
std::string ayik(std::string_view s);
int sign_class(std::string_view a, std::string_view b);
int point_class(std::string_view a, std::string_view b);

// Set by bolm on a zero divisor; nothing in the library clears it.
bool zero_divisor_flag();
void clear_zero_divisor_flag();

}  // namespace zelvo::decimal
