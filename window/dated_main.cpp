// The fetch behind `zelvo rates --date` and `zelvo calc --date`, in the window module:
// history::DatedRatesLoader on a QCoreApplication (no display needed) walks from the
// day asked for and fetches into the bulletin cache what the cache does not know. The
// executable then runs the command itself, from the cache (command/dated_options.h).

#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "command/command_options.h"
#include "command/dated_options.h"
#include "window/module_entry.h"
#include "window/update_settings.h"
#include "history/qt/dated_rates.h"
#include "rates/cp1254.h"
#include "update/feed_address.h"

namespace zelvo {
namespace {

// Fetches what the day's rates need; false after saying why on err.
bool fetchDatedDay(const std::filesystem::path& folder, const DatedOptions& options,
                   const history::Date& today, std::ostream& err) {
  const std::string host = options.host.value_or(readUpdateSettings().tcmbHost);
  std::string whyNot;
  const std::optional<std::string> base = feedBase(host, Feed::Xml, &whyNot);
  if (!base) {
    err << "Hata: " << cp1254ToUtf8(whyNot) << '\n';
    return false;
  }
  history::DatedRatesLoader loader(folder);
  std::optional<history::DatedRatesLoader::Outcome> outcome;
  loader.start(*options.day, base, today, [&](const history::DatedRatesLoader::Outcome& o) {
    outcome = o;
    QCoreApplication::exit(0);
  });
  if (loader.running()) QCoreApplication::exec();
  if (!outcome || !outcome->rates) {
    err << "Hata: " << (outcome ? outcome->failure : std::string("bülten alınamadı")) << '\n';
    return false;
  }
  return true;
}

// The fetch as a module command: status 0 when the cache now answers the day (or the
// options are for the command itself to refuse), else 1 after the reason on err.
int fetchDatedCommand(int argc, char** argv, const std::vector<std::string>& args) {
  QCoreApplication application(argc, argv);
  CommonOptions options = parseCommonOptions(args);
  const DatedOptions dated = takeDatedOptions(options);
  if (!options.error.empty() || !dated.day || dated.offline) return 0;
  const std::optional<std::filesystem::path> folder = openWorkingFolder(options, std::cerr);
  if (!folder) return 1;
  return fetchDatedDay(*folder, dated, istanbulToday(), std::cerr) ? 0 : 1;
}

}  // namespace
}  // namespace zelvo

// The entry point of the fetch for `zelvo rates|calc ... --date D`: status 0 when the
// cache now answers the day (or the options are for the command to refuse), else 1
// after the reason on standard error.
// The entry point of the fetch for `zelvo rates|calc ... --date D`.
extern "C" __attribute__((visibility("default"))) int zelvoFetchDated(int argc, char** argv) {
  return zelvo::startModuleCommand(argc, argv, 2, zelvo::fetchDatedCommand);  // after the command
}
