/*
 * Loads one set of rates, from a dated bulletin when a day is given and from the chosen stored
 * source otherwise, and prints it as a table. Options are taken off in layers and what remains is
 * refused.
 */
#include "cli/cli_rates.h"

#include <algorithm>

#include "command/command_options.h"
#include "command/dated_options.h"
#include "command/freshness_text.h"
#include "command/rates_report.h"

namespace zelvo {

int runRatesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                    const Clock& clock) {
  CommonOptions options = parseCommonOptions(args);
  const auto allOption = std::find(options.rest.begin(), options.rest.end(), "--all");
  // Kept before the erase, which invalidates the iterator. One --all is removed; a second stays in
  // rest.
  const bool all = allOption != options.rest.end();
  if (all) options.rest.erase(allOption);
  const DatedOptions dated = takeDatedOptions(options);
  // Comes after takeDatedOptions, so its options are no longer in rest. rest[0] is read only with
  // an empty error, which here means rest has an element.
  if (!options.error.empty() || !options.rest.empty()) {
    err << (options.error.empty() ? "Beklenmeyen argüman: " + options.rest[0] : options.error)
        << "\nKullanım: zelvo rates [--all] [--source bank|manual | --archive DOSYA |\n"
           "                   --date YYYY-AA-GG [--offline] [--host SUNUCU]] [--workdir KLASÖR]\n"
           "  --all: 18 dövizden sonra bültendeki öteki dövizleri de yazar\n"
        << kDatedUsage;
    return 2;
  }
  const std::optional<std::filesystem::path> folder = openWorkingFolder(options, err);
  if (!folder) return 1;
  const std::optional<RateSet> rates =
      dated.day ? loadDatedRates(*folder, dated, clock, err) : loadCommandRates(*folder, options, err);
  if (!rates) return 1;
  out << formatRateTable(*rates, dated.day ? datedBulletinLine(*rates)
                                           : bulletinStatusLine(*folder, *rates, clock.unixSeconds()),
                         all);
  return 0;
}

}  // namespace zelvo
