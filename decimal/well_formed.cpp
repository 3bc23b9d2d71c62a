#include "decimal/well_formed.h"

#include <cassert>

#include "decimal/number_ops.h"

namespace zelvo::decimal::well_formed {
namespace {

// The parts of a text in the grammar: an optional "-", digits, and at most one "."
// with digits on both sides.
detail::Number parts(std::string_view text) {
  assert(detail::Operand(text).number().int_digits.data() == text.data() + (text[0] == '-'));
  detail::Number n;
  n.negative = text[0] == '-';
  const std::string_view body = text.substr(n.negative ? 1 : 0);
  const std::size_t point = body.find('.');
  n.has_point = point != std::string_view::npos;
  n.int_digits = body.substr(0, point);
  if (n.has_point) n.frac_digits = body.substr(point + 1);
  return n;
}

}  // namespace

std::string topla(std::string_view a, std::string_view b) { return detail::topla(parts(a), parts(b)); }
std::string cikar(std::string_view a, std::string_view b) { return detail::cikar(parts(a), parts(b)); }
std::string carp(std::string_view a, std::string_view b) { return detail::carp(parts(a), parts(b)); }
std::string bolm(std::string_view a, std::string_view b) { return detail::bolm(parts(a), parts(b)); }
Division divide(std::string_view a, std::string_view b) { return detail::divide(parts(a), parts(b)); }

}  // namespace zelvo::decimal::well_formed
