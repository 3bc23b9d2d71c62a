#pragma once
// The archive as a source of history: every archive file "Arşiv/T27082004-1.ars" (or
// "E…" for rates entered by hand) is a rate file whose last line dates it, either
// "T.C.M.B 27 AĞUSTOS 2004 15:30" or "El ile 27/08/2004  15:30".
//
// The archive folder is read directly, never through index.dat (a hand-edited index
// cannot point elsewhere). Only regular files of the archive name form directly inside
// "Arşiv" are read; links and other names are passed over. A file that cannot be read as
// a whole rate file, or whose last line gives no date, is refused and named in the scan,
// and gives nothing.
//
// Units: a central bank archive carries the units of its page (JPY per 100); a manual
// archive writes "1" for every unit although the rates were entered per the manual unit
// (100 JPY), so the manual unit is taken for those. A currency without rates in the
// archive ("-" for its values and unit, or "0" in files of older Zelvo versions) gives
// no point.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "time/date.h"
#include "history/rate_series.h"
#include "rates/rate_set.h"

namespace zelvo::history {

// The date of an archive's last line, date text as the rate file reader splits it:
// "T.C.M.B 27 AĞUSTOS 2004" or "El ile 27/08/2004 " (code page 1254).
std::optional<Date> archiveDate(std::string_view dateText);

struct ArchiveScan {
  int filesUsed = 0;                 // archive files whose day fell in the range
  std::vector<std::string> refused;  // "Arşiv/T27082004-1.ars" (code page 1254) per bad file
};

// Offers the value of `currency` and `kind` of every archive file to `series`.
ArchiveScan offerArchiveValues(const std::filesystem::path& workingFolder, Currency currency,
                               RateType kind, SeriesBuilder& series);

}  // namespace zelvo::history
