#pragma once
// The decimal-string routines done literally, step by step as they are described:
// one character per digit, every column formatted with "%d\t" or "%d", up to nine
// subtractions per quotient digit, results copied through working texts. It exists
// only as the slow reference of the benchmark and of its start-up check; the product
// uses decimal/decimal.h, with the same contracts and the same result texts.

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvo::decimal::literal {

std::string topla(std::string_view a, std::string_view b);
std::string cikar(std::string_view a, std::string_view b);
std::string carp(std::string_view a, std::string_view b);
std::string bolm(std::string_view a, std::string_view b);
std::string ayik(std::string_view s);
int sign_class(std::string_view a, std::string_view b);
int point_class(std::string_view a, std::string_view b);
bool zero_divisor_flag();
void clear_zero_divisor_flag();
std::string neg_top(std::string_view a, std::string_view b);
std::string neg_cik(std::string_view a, std::string_view b);
std::string neg_carp(std::string_view a, std::string_view b);
std::string fl_top(std::string_view a, std::string_view b);
std::string fl_cikar(std::string_view a, std::string_view b);
std::string fl_carp(std::string_view a, std::string_view b);
std::string fl_neg_top(std::string_view a, std::string_view b);
std::string fl_neg_cik(std::string_view a, std::string_view b);
std::string fl_neg_carp(std::string_view a, std::string_view b);
std::string fl_bolm(std::string_view r, std::string_view b);
std::string neg_bolm(std::string_view a, std::string_view b);
std::string fl_gercek_bolm(std::string_view a, std::string_view b);
std::string fl_neg_gercek_bolm(std::string_view a, std::string_view b);
int compare_signed(std::string& a, std::string& b);
bool is_nonzero(std::string_view s);
int fl_buyuk(std::string& fa, std::string& fb);
void split_fraction(std::string& a, std::string& b, std::string& fa, std::string& fb, int kind);
std::string trim_trailing_zeros(std::string_view s);
std::string drop_zero_fraction(std::string_view s);
std::string insert_point(std::string_view s, std::ptrdiff_t n);
void append_zeros(std::string& s, std::ptrdiff_t n);
void strip_signs(std::string& a, std::string& b);
void yerdeg(std::string& a, std::string& b);
std::string copy_range(std::string_view src, std::ptrdiff_t start, std::ptrdiff_t count);
void append_digits(std::string& dst, std::string_view src, std::ptrdiff_t start, std::ptrdiff_t count);
int digit_value(char c);
char digit_char(int k);

}  // namespace zelvo::decimal::literal
