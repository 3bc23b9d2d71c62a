#include "cli/cli_rates.h"

#include "command/command_options.h"
#include "command/freshness_text.h"
#include "command/rates_report.h"

namespace zelvo {

int runRatesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CommonOptions options = parseCommonOptions(args);
  if (!options.error.empty() || !options.rest.empty()) {
    err << (options.error.empty() ? "Beklenmeyen argüman: " + options.rest[0] : options.error)
        << "\nKullanım: zelvo rates [--source bank|manual | --archive DOSYA] [--workdir KLASÖR]\n";
    return 2;
  }
  const std::optional<std::filesystem::path> folder = openWorkingFolder(options, err);
  if (!folder) return 1;
  const std::optional<RateSet> rates = loadCommandRates(*folder, options, err);
  if (!rates) return 1;
  out << formatRateTable(*rates, bulletinStatusLine(*folder, *rates, commandLineNow()));
  return 0;
}

}  // namespace zelvo
