#pragma once
// Exact arithmetic on numbers written as decimal digit strings.
//
// A decimal string is an optional leading "-", decimal digits, and at most one "."
// with at least one digit on each side ("-012.50"). Results keep the leading zeros
// that follow from the operands' lengths (pass them through ayik to remove them) and
// are returned by value: every routine is reentrant and a result never aliases an
// operand or another result.
//
// Texts of any length are computed exactly; nothing is refused or cut. The caller
// keeps its own length limit (the calculator's is 999 characters); note that a
// product of two 999-character operands has 1999 digits. Time grows linearly with
// the length for sums and differences. Products grow as n^1.58 (Karatsuba from 720
// digits) until the shorter operand has 9,000 digits, then as n log n (a
// number-theoretic transform: two 10^5-digit numbers take some 2 ms, two
// 3 * 10^5-digit ones some 6 ms). A quotient costs its own length times the divisor's
// (long division) while either is below 14,400 digits, so dividing by a short rate is
// linear; beyond, it costs a few products of the shorter one's length (division by
// reciprocals: a 3 * 10^5-digit number by one of half its length takes some 7 ms).
// Long products keep a table of roots of unity per thread, 64 bytes per point of the
// longest transform so far (8 MB after a product of two 3 * 10^5-digit numbers). Running
// out of memory throws std::bad_alloc; nothing else is thrown.
//
// Operands outside the grammar are read, by every arithmetic routine, as follows:
// a "-" in front is the sign and the first "." is the point; every other character
// that is not a digit counts as the digit "0" ("1x5" is 105, "1.2.3" is 1.203); a
// missing digit group counts as "0" ("" is 0, "-" is -0, ".5" is 0.5, "5." is 5.0).
// The result is then exactly that of the rewritten operand. ayik keeps the missing
// groups missing (see there). A zero keeps the sign it is written with, so "-0" - "0"
// is "-00" like "-0" + "-0".

#include <cstddef>
#include <string>
#include <string_view>

namespace zelvo::decimal {

// ---- Entry points -------------------------------------------------------------

// a + b. Integers: max(la, lb) + 1 digits ("5" + "3" = "08"). A negative operand goes
// to neg_top, a point to fl_top (sign tested first).
std::string topla(std::string_view a, std::string_view b);

// a - b. Integers: max(la, lb) digits, "-" in front when b is larger ("3" - "100" =
// "-097"). A negative operand goes to neg_cik, a point to fl_cikar (sign first).
std::string cikar(std::string_view a, std::string_view b);

// a * b. Integers: la + lb + 1 digits ("12" * "34" = "00408"). A point goes to
// fl_carp, a negative operand to neg_carp (point tested first).
std::string carp(std::string_view a, std::string_view b);

// a / b, truncated toward zero after 17 fraction digits; no leading zeros; an exact
// quotient has no point, otherwise trailing fraction zeros are removed but one digit
// stays ("1" / "8" = "0.125", "1" / "1000000000000000000" = "0.0"). A point goes to
// fl_gercek_bolm, a negative operand to neg_bolm (point first). Exactly one negative
// operand puts "-" in front of the quotient of the magnitudes, even of a zero one
// ("0" / "-5" = "-0"). A zero divisor ("0", "00", "0.0") gives "0", or "-0" when
// exactly one operand is negative; divide tells it apart from a zero quotient.
std::string bolm(std::string_view a, std::string_view b);

// bolm's quotient, and whether the divisor was zero (any form: "0", "-0", "0.00", and
// outside the grammar "", "x", ".").
struct Division {
  std::string quotient;
  bool zero_divisor = false;
};
Division divide(std::string_view a, std::string_view b);

// Removes leading zeros, keeps trailing zeros and one zero before a point:
// "0050" -> "50", "000" -> "0", "000.50" -> "0.50", "-007" -> "-7", "-0" -> "0",
// "-000" -> "0", "-0.0" -> "-0.0". Texts outside the grammar: a missing group stays
// missing (".5", "-.5", "-" are unchanged, "" gives "0"); other non-digits count as "0".
std::string ayik(std::string_view s);

// 3 both texts start with "-", 1 only a, 2 only b, 0 neither.
int sign_class(std::string_view a, std::string_view b);
// 3 both texts contain a ".", 1 only a, 2 only b, 0 neither.
int point_class(std::string_view a, std::string_view b);

// ---- Signed integers (at least one operand negative) ----------------------------

// Both negative: "-" and |a| + |b| in max + 1 digits ("-5" + "-3" = "-08"). Opposite
// signs: the difference of the normalised magnitudes in max(len) digits, "-" when the
// negative one is larger ("-5" + "3" = "-2", "12" + "-012" = "00"). Point: fl_neg_top.
std::string neg_top(std::string_view a, std::string_view b);
// Opposite signs: the sum of the normalised magnitudes in max + 1 digits, with the
// sign of a ("-3" - "5" = "-08"). Both negative: |b| - |a| in max(len) digits, "-"
// when |a| is larger ("-5" - "-3" = "-2"). Point: fl_neg_cik.
std::string neg_cik(std::string_view a, std::string_view b);
// carp of the magnitudes (not normalised: la + lb + 1 digits), "-" when exactly one
// operand is negative and the product is not zero ("-2" * "3" = "-006").
std::string neg_carp(std::string_view a, std::string_view b);

// ---- Operands with a point -------------------------------------------------------
// n is the longer fraction length; an integer operand has the fraction "0".

// Integer part max(integer lengths) + 2 digits, fraction n digits, trailing zeros kept
// ("9.9" + "0.1" = "010.0"). A negative operand goes to fl_neg_top.
std::string fl_top(std::string_view a, std::string_view b);
// Equal values give "0". Otherwise the integer part has as many digits as the longer
// normalised integer part, the fraction n digits, "-" when b is larger ("10.25" -
// "10.5" = "-00.25"). Meant for non-negative operands; a negative one goes to fl_neg_cik.
std::string fl_cikar(std::string_view a, std::string_view b);
// Product of the digit texts with trailing fraction zeros removed and a zero fraction
// dropped ("1.5" * "2" = "003", "0.5" * "2.5" = "01.25"); both integer parts zero:
// "0." and exactly len(fa) + len(fb) fraction digits ("0.5" * "0.2" = "0.10"), or "0"
// when the product is zero. A negative operand goes to fl_neg_carp.
std::string fl_carp(std::string_view a, std::string_view b);
// Both negative: "-" and fl_top of the magnitudes. Opposite signs: fl_cikar(positive
// one, |negative one|). No negative operand: fl_top.
std::string fl_neg_top(std::string_view a, std::string_view b);
// fl_top(a, |b|), "-" and fl_top(|a|, b), or fl_cikar(|b|, |a|) by the signs.
// No negative operand: fl_cikar.
std::string fl_neg_cik(std::string_view a, std::string_view b);
// fl_carp of the magnitudes, "-" when exactly one is negative and the product is not
// zero ("-0.5" * "2.5" = "-01.25").
std::string fl_neg_carp(std::string_view a, std::string_view b);

// ---- Division ----------------------------------------------------------------------

// The len(r) + 17 digits of r * 10^17 / b, truncated, leading zeros kept. Both texts
// are read as plain digit strings (every non-digit counts as "0"). A zero b gives
// len(r) + 17 zeros.
std::string fl_bolm(std::string_view r, std::string_view b);
// Integers, at least one negative: "-" and bolm of the magnitudes when exactly one is
// negative (also for a zero quotient or divisor: "0" / "-5" = "-0"), else bolm of them.
std::string neg_bolm(std::string_view a, std::string_view b);
// At least one operand with a point: the quotient of the values, formatted as bolm.
// A negative operand goes to fl_neg_gercek_bolm.
std::string fl_gercek_bolm(std::string_view a, std::string_view b);
// As neg_bolm, with fl_gercek_bolm for the magnitudes.
std::string fl_neg_gercek_bolm(std::string_view a, std::string_view b);

// ---- Comparison --------------------------------------------------------------------

// Signed comparison of integer texts: 0 equal, 1 a greater, 2 b greater. Rewrites both
// operands with ayik (callers rely on it: "0012" becomes "12").
int compare_signed(std::string& a, std::string& b);
// false when s is zero as an integer text ("00", "-0", "-000"); a text with a point
// is non-zero even when its digits are all zero ("0.0").
bool is_nonzero(std::string_view s);
// Compares two fraction digit texts as fractions: 0 equal, 1 fa greater, 2 fb
// greater. Pads the shorter one with trailing "0" to the length of the other.
int fl_buyuk(std::string& fa, std::string& fb);

// ---- Small text routines -------------------------------------------------------------

// Cuts the operands at their first "." and puts the digits after it in fa / fb.
// kind is point_class(a, b): 1 cuts a (fb becomes "0"), 2 cuts b (fa becomes "0"),
// 3 cuts both, 0 changes nothing. A point at the end leaves an empty fraction.
void split_fraction(std::string& a, std::string& b, std::string& fa, std::string& fb,
                    int kind);
// s without trailing "0" (never its first character), then "0" appended when it is
// empty or ends with ".": "01.00" -> "01.0", "50" -> "5", "00" -> "0".
std::string trim_trailing_zeros(std::string_view s);
// s cut at its first "." when the digits after its last "." are zero:
// "000.0" -> "000", "01.25" unchanged, a text without a point unchanged.
std::string drop_zero_fraction(std::string_view s);
// s with "." before its last n characters; n is clamped to 0 .. len(s).
std::string insert_point(std::string_view s, std::ptrdiff_t n);
// Appends n "0" characters; nothing when n <= 0.
void append_zeros(std::string& s, std::ptrdiff_t n);
// Removes a leading "-" from each text that has one.
void strip_signs(std::string& a, std::string& b);
// Exchanges the two texts.
void yerdeg(std::string& a, std::string& b);
// count characters of src from index start (the part inside src); "" when count <= 0.
std::string copy_range(std::string_view src, std::ptrdiff_t start, std::ptrdiff_t count);
// Appends copy_range(src, start, count) to dst.
void append_digits(std::string& dst, std::string_view src, std::ptrdiff_t start,
                   std::ptrdiff_t count);
// 0-9 for "0"-"9", 0 for any other character.
int digit_value(char c);
// "0"-"9" for 0-9, "0" for any other value.
char digit_char(int k);

}  // namespace zelvo::decimal
