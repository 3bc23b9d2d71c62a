/*
 * Rate texts as their sources write them become one decimal scale here, then one point per day,
 * then CSV. SeriesBuilder::offer passes each text through perUnitRate and keeps what survives as a
 * numbered candidate. build() ranks the candidates and copies out the best of each day without
 * changing them, so more offers and another build() may follow.
 */
#include "history/rate_series.h"

#include <algorithm>

#include "decimal/decimal.h"
#include "rates/cp1254.h"
#include "rates/no_rate.h"
#include "rates/rate_set.h"

namespace zelvo::history {
namespace {

// Digits with at most one "." that has a digit on each side.
bool isPlainNumber(std::string_view text) {
  // With at most one point allowed below, testing both ends is enough to give the point a digit on
  // each side: ".5", "5." and "." all fail here.
  if (text.empty() || text.front() == '.' || text.back() == '.') return false;
  int points = 0;
  for (char c : text) {
    if (c == '.') {
      if (++points > 1) return false;
    } else if (c < '0' || c > '9') {
      return false;
    }
  }
  return true;
}

bool hasNonZeroDigit(std::string_view text) {
  return text.find_first_of("123456789") != std::string_view::npos;
}

std::string withoutSeparators(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : text)
    if (c != ',') plain.push_back(c);
  return plain;
}

std::string csvField(std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(utf8);
  std::string quoted = "\"";
  for (char c : utf8) {
    if (c == '"') quoted.push_back('"');
    quoted.push_back(c);
  }
  return quoted + '"';
}

}  // namespace

// "1,497,192" for unit "1" in 2004 becomes "1497192" over 1000000, so "1.497192".
std::optional<std::string> perUnitRate(std::string_view value, std::string_view unit,
                                       const Date& date) {
  // "50,5" is a decimal comma, not 505: no point (rates/no_rate.h).
  if (!commasSeparateThousands(value) || !commasSeparateThousands(unit)) return std::nullopt;
  const std::string plainValue = withoutSeparators(value);
  const std::string plainUnit = withoutSeparators(unit.empty() ? std::string_view("1") : unit);
  // Lengths are measured after the commas are gone, so "1,497,192" counts as 7 characters; a point
  // still counts.
  if (plainValue.size() > kValueField || plainUnit.size() > kUnitField) return std::nullopt;
  if (!isPlainNumber(plainValue) || !hasNonZeroDigit(plainValue)) return std::nullopt;
  if (!isPlainNumber(plainUnit) || !hasNonZeroDigit(plainUnit)) return std::nullopt;
  std::string divisor = decimal::ayik(plainUnit);
  // The million is multiplied into the divisor, so only one division can cut digits: unit "100"
  // gives 100000000. The day of the change itself is already in new lira.
  if (date < kNewLiraDay) divisor = decimal::ayik(decimal::carp(divisor, "1000000"));
  std::string rate = decimal::ayik(decimal::bolm(plainValue, divisor));
  if (!hasNonZeroDigit(rate)) return std::nullopt;  // below the 17th fraction digit: no point, never 0
  return rate;
}

SeriesBuilder::SeriesBuilder(const Date& from, const Date& to)
    : from_(from), to_(to), firstDay_(dayNumber(from)), lastDay_(dayNumber(to)) {}

bool SeriesBuilder::offer(const Date& date, std::string_view value, std::string_view unit,
                          PointSource source, std::string_view sourceName) {
  const int day = dayNumber(date);
  // Both ends belong to the range; when `from` is after `to`, every day is refused.
  if (day < firstDay_ || day > lastDay_) return false;
  std::optional<std::string> rate = perUnitRate(value, unit, date);
  if (!rate) return false;
  candidates_.push_back({day, static_cast<int>(candidates_.size()),
                         {date, std::move(*rate), source, std::string(sourceName)}});
  return true;
}

std::vector<SeriesPoint> SeriesBuilder::build() const {
  std::vector<const Candidate*> order;
  order.reserve(candidates_.size());
  for (const Candidate& candidate : candidates_) order.push_back(&candidate);
  // std::sort is not stable, so the offering number, unique per candidate, settles ties. A smaller
  // PointSource value is the better source.
  std::sort(order.begin(), order.end(), [](const Candidate* a, const Candidate* b) {
    if (a->day != b->day) return a->day < b->day;
    if (a->point.source != b->point.source) return a->point.source < b->point.source;
    return a->order < b->order;
  });
  std::vector<SeriesPoint> points;
  points.reserve(order.size());
  // Days are now adjacent with the best candidate first, so comparing with the last kept point is
  // enough to skip the rest.
  for (const Candidate* candidate : order)
    if (points.empty() || points.back().date != candidate->point.date)
      points.push_back(candidate->point);
  return points;
}

std::string seriesCsv(const std::vector<SeriesPoint>& points) {
  std::string csv = "date,value,source\n";
  for (const SeriesPoint& point : points) {
    csv += isoText(point.date);
    csv += ',';
    csv += point.value;
    csv += ',';
    csv += point.source == PointSource::Bulletin ? std::string("bulletin")
                                                 : csvField(cp1254ToUtf8(point.sourceName));
    csv += '\n';
  }
  return csv;
}

}  // namespace zelvo::history
