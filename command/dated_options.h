#pragma once
// `--date YYYY-MM-DD` on `zelvo rates` and `zelvo calc`: the rates of that day's
// bulletin from the bulletin cache ("Geçmiş/"), fetched when missing, walking back over
// days without a bulletin (history/dated_walk.h). With --offline nothing is fetched;
// --host names the bank's server for this run, as for `zelvo history`. The stored page,
// kur.xml, sonuc.ini and the rates in use are never changed.
//
// All of it runs here, without Qt: the cache first, and what it lacks fetched on
// Zelvo's one HTTP client (history/dated_fetch.h).

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "command/command_options.h"
#include "time/date.h"
#include "rates/rate_set.h"
#include "time/clock.h"

namespace zelvo {

struct DatedOptions {
  std::optional<Date> day;  // --date; nothing: the rates of --source/--archive
  bool offline = false;              // --offline
  std::optional<std::string> host;   // --host; nothing: the setting tcmbHost
};

// Takes --date, --offline and --host out of options.rest; a malformed value or a
// combination that cannot be used sets options.error.
DatedOptions takeDatedOptions(CommonOptions& options);

// "  --date YYYY-AA-GG ..." lines for a command's usage text.
extern const char* const kDatedUsage;

// Whether these arguments (after the command's name) ask for a day's rates.
bool wantsDatedRates(const std::vector<std::string>& args);

// The rates of options.day with every message on err (the note of a walk back, or why
// there are none, after "Hata: "); nothing after its message. What the cache lacks is
// fetched from --host, else the setting tcmbHost (command/bank_settings.h), unless
// --offline; a day the cache answers never needs the host. Today is the day in Istanbul
// on `clock`.
std::optional<RateSet> loadDatedRates(const std::filesystem::path& folder, const DatedOptions& options,
                                      const Clock& clock, std::ostream& err);

// "Bülten 2026/182" for a dated set's heading; empty without a number.
std::string datedBulletinLine(const RateSet& rates);

// Why `day` cannot be asked for now, or empty: the one range of days every `--date`
// accepts (`zelvo rates|calc --date`, `zelvo update --date`), from the bank's first
// bulletin to today in Istanbul on `clock` (history::datedDayProblem), with the same
// message.
std::string datedDayRefusal(const Date& day, const Clock& clock);

}  // namespace zelvo
