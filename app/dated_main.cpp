// `zelvo rates --date` and `zelvo calc --date` in the window module: the command runs as
// in the executable, with the rates of the day from history::DatedRatesLoader on a
// QCoreApplication (no display needed), which reads the cached bulletin and fetches the
// days the cache does not know.

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/cli.h"
#include "app/cli_dated.h"
#include "app/update_settings.h"
#include "history/dated_rates.h"
#include "rates/cp1254.h"
#include "update/feed_address.h"

namespace zelvo {
namespace {

std::optional<RateSet> datedRatesOnEventLoop(const std::filesystem::path& folder, const DatedOptions& options,
                                             const history::Date& today, std::ostream& err) {
  std::optional<std::string> base;
  if (!options.offline) {
    const std::string host = options.host.value_or(readUpdateSettings().tcmbHost);
    std::string whyNot;
    base = feedBase(host, Feed::Xml, &whyNot);
    if (!base) {
      err << "Hata: " << cp1254ToUtf8(whyNot) << '\n';
      return std::nullopt;
    }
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
    return std::nullopt;
  }
  if (!outcome->rates->note.empty()) err << outcome->rates->note << '\n';
  return outcome->rates->rates;
}

}  // namespace
}  // namespace zelvo

// The entry point of `zelvo rates|calc ... --date D` in the window module.
extern "C" __attribute__((visibility("default"))) int zelvoRunDated(int argc, char** argv) {
  std::set_new_handler([] { std::_Exit(1); });  // out of memory: status 1, no message
  QCoreApplication application(argc, argv);
  zelvo::setDatedRatesSource(zelvo::datedRatesOnEventLoop);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return zelvo::runCommandLine(args, std::cin, std::cout, std::cerr);
}
