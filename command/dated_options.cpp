/*
 * Handles --date, --offline and --host for commands that can work with one day's rates.
 * takeDatedOptions picks them out of the rest that parseCommonOptions left, so it runs after that
 * function. loadDatedRates needs options.day to be set: it refuses a day out of range, asks the
 * cache, and goes to the network only if the lookup calls for a fetch. After a successful fetch
 * the cache is asked again, and that answer is the one returned.
 */
#include "command/dated_options.h"

#include <algorithm>
#include <set>

#include "command/bank_settings.h"
#include "history/dated_fetch.h"
#include "history/dated_lookup.h"
#include "history/dated_walk.h"
#include "rates/cp1254.h"
#include "update/feed_address.h"

namespace zelvo {

std::string datedDayRefusal(const Date& day, const Clock& clock) {
  return history::datedDayProblem(day, clock.istanbulToday());
}

const char* const kDatedUsage =
    "  --date YYYY-AA-GG: o günün bülteni (önbellekten, yoksa T.C.M.B'den getirilir; bülten\n"
    "                     olmayan günde en çok 10 gün geriye gidilir). --offline: ağa çıkmaz;\n"
    "                     --host SUNUCU: bülteni bu sunucudan getirir.\n";

// Only looks for the option word; its value is checked later by takeDatedOptions.
bool wantsDatedRates(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(),
                     [](const std::string& arg) { return arg == "--date" || arg.starts_with("--date="); });
}

DatedOptions takeDatedOptions(CommonOptions& options) {
  DatedOptions dated;
  std::vector<std::string> rest;
  bool hostGiven = false;
  for (std::size_t i = 0; i < options.rest.size() && options.error.empty(); ++i) {
    const std::string& arg = options.rest[i];
    // Returns nothing if arg is a different option, else its value from "--date=X" or from the
    // next argument. A missing value sets options.error and returns an empty string, so callers
    // must look at error too. Taking the next argument advances i, but arg still refers to the
    // option itself.
    const auto value = [&](std::string_view name) -> std::optional<std::string> {
      if (arg.size() > name.size() && arg.starts_with(name) && arg[name.size()] == '=')
        return arg.substr(name.size() + 1);
      if (arg != name) return std::nullopt;
      if (i + 1 < options.rest.size() && !options.rest[i + 1].empty()) return options.rest[++i];
      options.error = std::string(name) + " bir değer bekliyor";
      return std::string();
    };
    if (const std::optional<std::string> date = value("--date")) {
      // The missing value already has its message; going on would parse the empty string and could
      // replace that message with the one for an invalid date.
      if (!options.error.empty()) break;
      dated.day = parseIsoDate(*date);
      if (!dated.day) options.error = "Geçersiz tarih: " + *date + " (YYYY-AA-GG bekleniyor)";
    } else if (const std::optional<std::string> host = value("--host")) {
      dated.host = host;
      hostGiven = true;
    } else if (arg == "--offline") {
      dated.offline = true;
    } else {
      rest.push_back(arg);
    }
  }
  // After an error options.rest still holds all its arguments, as it is replaced only below.
  if (!options.error.empty()) return dated;
  options.rest = std::move(rest);
  // The missing day is tested first: "--offline --host X" without --date is told that both need
  // --date, not that they exclude each other.
  if ((dated.offline || hostGiven) && !dated.day)
    options.error = "--offline ve --host yalnızca --date ile kullanılır";
  else if (dated.offline && hostGiven)
    options.error = "--offline ile --host birlikte kullanılamaz";
  else if (dated.day && (options.archiveFile || options.ratesFrom != RateSource::TCMB))
    options.error = "--date ile --source manual ya da --archive birlikte kullanılamaz";
  return dated;
}


std::optional<RateSet> loadDatedRates(const std::filesystem::path& folder, const DatedOptions& options,
                                      const Clock& clock, std::ostream& err) {
  // Read once, so that the range check, the lookups and the fetch agree on the day even if
  // midnight passes during a download.
  const Date today = clock.istanbulToday();
  if (const std::string problem = history::datedDayProblem(*options.day, today); !problem.empty()) {
    err << "Hata: " << problem << '\n';
    return std::nullopt;
  }
  // The cache alone first: a day it answers needs neither the host nor the network.
  std::set<Date> knownEmpty, unknown, refetched;
  // No date here stands for a run that must not fetch; the lookups after the fetch pass none for
  // the same reason.
  const std::optional<Date> fetchOn = options.offline ? std::nullopt : std::optional(today);
  history::DatedLookup lookup =
      history::lookUpDatedRates(folder, *options.day, fetchOn, knownEmpty, unknown, refetched);
  history::DatedOutcome outcome{std::move(lookup.found), std::move(lookup.failure)};
  if (lookup.fetch) {
    std::string whyNot;
    // --host wins over the setting, but value_or evaluates its argument either way, so the
    // settings file is read in both cases. A host that gives no base address ends the run before
    // any request.
    const std::optional<std::string> base =
        feedBase(options.host.value_or(readBankSettings().tcmbHost), Feed::Xml, &whyNot);
    if (!base) {
      err << "Hata: " << cp1254ToUtf8(whyNot) << '\n';
      return std::nullopt;
    }
    // The rates returned here only show that the fetch succeeded, since the lookup below replaces
    // them. If it failed, its failure text stays in outcome and is printed at the end.
    outcome = history::fetchDatedRates(folder, *options.day, base, today);
    if (outcome.rates) {
      // Answered as from the cache alone once the fetch filled it, so that the notes
      // say what an offline run now says; today without a bulletin in the cache is a
      // day without one (its 404 is never marked).
      knownEmpty.clear();
      // The first lookup may have noted days as they stood before the fetch changed the cache, so
      // the repeat starts with empty sets.
      unknown.clear();
      refetched.clear();
      lookup = history::lookUpDatedRates(folder, *options.day, std::nullopt, knownEmpty, unknown, refetched);
      if (!lookup.found && *options.day == today) {
        // With today entered as a day without a bulletin, the repeated lookup can walk back to an
        // earlier one.
        knownEmpty.insert(today);
        lookup = history::lookUpDatedRates(folder, *options.day, std::nullopt, knownEmpty, unknown, refetched);
      }
      outcome = {std::move(lookup.found), std::move(lookup.failure)};
    }
  }
  if (!outcome.rates) {
    err << "Hata: " << outcome.failure << '\n';
    return std::nullopt;
  }
  if (!outcome.rates->note.empty()) err << outcome.rates->note << '\n';
  return std::move(outcome.rates->rates);
}

std::string datedBulletinLine(const RateSet& rates) {
  return rates.bulletinNumber.empty() ? std::string() : "Bülten " + rates.bulletinNumber;
}

}  // namespace zelvo
