#pragma once
// One currency's rate of one kind, day by day, as exact decimal texts in today's lira
// per 1 unit of the currency.
//
// Values come as the sources write them: a bulletin's "1.4972" or "149.72" for 100
// units, a rate file's "1,497,192" in old lira. Each is brought to one scale: the ","
// separators go, values dated before 1 January 2005 are divided by 1,000,000 (the lira
// lost six zeros that day), and the value is divided by its unit. Both divisions are
// exact decimal divisions (decimal/decimal.h, 17 fraction digits; every real unit and
// the million divide exactly). The result carries no leading zeros and no trailing
// fraction zeros: "1.497192", "0.0114", "41".
//
// A value that is empty, zero (the rate files' placeholder for an empty value), not a
// plain number or longer than a rate value's field (14 characters without separators),
// a unit that is zero, not a plain number or longer than 15 digits, and a rate per unit
// that is zero to 17 fraction digits, give no point: the day stays a gap rather than
// showing a wrong value.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "time/date.h"

namespace zelvo::history {

// The rate in today's lira per 1 unit, as described above; nothing when the value or
// unit cannot give one. An empty unit counts as 1.
std::optional<std::string> perUnitRate(std::string_view value, std::string_view unit,
                                       const Date& date);

// Where a day's value came from, best first: a day that several sources cover takes
// the bulletin, then a central bank archive, then a manual archive; among archives of
// one kind the one offered first.
enum class PointSource { Bulletin = 0, CentralBankArchive = 1, ManualArchive = 2 };

struct SeriesPoint {
  Date date;
  std::string value;       // exact decimal text, today's lira per 1 unit
  PointSource source = PointSource::Bulletin;
  std::string sourceName;  // the archive file ("Arşiv/T27082004-1.ars", code page 1254); empty for a bulletin
  bool operator==(const SeriesPoint&) const = default;
};

// Collects candidate values for the days of one range and keeps the best per day.
class SeriesBuilder {
 public:
  SeriesBuilder(const Date& from, const Date& to);

  // Offers one source's value for a day. Ignored (false) outside the range or when the
  // value gives no point (see perUnitRate).
  bool offer(const Date& date, std::string_view value, std::string_view unit,
             PointSource source, std::string_view sourceName = {});

  // The kept points, oldest first, one per day.
  std::vector<SeriesPoint> build() const;

  const Date& from() const { return from_; }
  const Date& to() const { return to_; }

 private:
  struct Candidate {
    int day;
    int order;  // offering order, so that equal sources keep the first one
    SeriesPoint point;
  };
  Date from_, to_;
  int firstDay_, lastDay_;
  std::vector<Candidate> candidates_;
};

// The series as CSV in UTF-8: the header "date,value,source", then one line per point:
// the date as 2026-09-28, the exact value, and "bulletin" or the archive file's name.
// Lines end in "\n"; no field needs quoting (a name with a comma or quote is quoted).
std::string seriesCsv(const std::vector<SeriesPoint>& points);

}  // namespace zelvo::history
