// `zelvo update`: the rate update without a window, on a QCoreApplication (no display
// needed), in the window module so that the executable's other command-line uses never
// load Qt. It prints what `zelvo rates` prints afterwards; a failure goes to standard
// error as the window's box would say it, with exit status 1 and nothing changed.

#include <QCoreApplication>

#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "command/command_options.h"
#include "command/dated_options.h"
#include "command/freshness_text.h"
#include "command/rates_report.h"
#include "window/module_entry.h"
#include "window/update_options.h"
#include "window/update_settings.h"
#include "update/qt/rate_update.h"

namespace zelvo {
namespace {

// Some of the update's message texts end with a line break of their own (kept as Zelvo
// 1.07b shows them in its boxes); a line on standard error needs none.
Message withoutTrailingBreaks(Message message) {
  while (!message.text.empty() && (message.text.back() == '\n' || message.text.back() == '\r'))
    message.text.pop_back();
  return message;
}

int runUpdateCommand(int argc, char** argv, const std::vector<std::string>& args) {
  const UpdateOptions options = parseUpdateOptions(args);
  if (!options.error.empty()) {
    std::cerr << options.error << '\n' << kUpdateUsage;
    return 2;
  }
  // The days `zelvo rates --date` accepts, refused with its message before any request.
  if (options.date) {
    const std::string refusal = datedDayRefusal({options.date->year, options.date->month, options.date->day});
    if (!refusal.empty()) {
      std::cerr << "Hata: " << refusal << '\n';
      return 1;
    }
  }
  CommonOptions common;
  common.workdir = options.workdir;
  const std::optional<std::filesystem::path> folder = openWorkingFolder(common, std::cerr);
  if (!folder) return 1;

  // --if-stale asks only when a newer bulletin is due (app/cli_freshness.h).
  std::optional<IfStaleDecision> ifStale;
  if (options.ifStale) {
    ifStale = decideIfStale(*folder, commandLineNow());
    if (!ifStale->freshness.due) {
      std::cout << ratesCurrentLine(*ifStale) << '\n' << std::flush;
      return std::cout ? 0 : 1;
    }
  }

  QCoreApplication application(argc, argv);
  StreamSink messages(std::cerr);
  const UpdateSettings settings = readUpdateSettings();
  std::optional<Feed> feed = options.feed;
  if (!feed && options.date) feed = Feed::Xml;  // a day's bulletin is XML only
  if (!feed) {
    Message whyNot;
    feed = feedOfSetting(settings.tcmbFeed, &whyNot);
    if (!feed) {
      messages.show(withoutTrailingBreaks(whyNot));
      return 1;
    }
  }

  RateUpdate update(*folder);
  std::optional<UpdateResult> result;
  update.start({options.host.value_or(settings.tcmbHost), *feed, options.date, kUpdateDeadline},
               [&](const UpdateResult& r) {
                 result = r;
                 QCoreApplication::exit(0);
               });
  QCoreApplication::exec();
  if (!result) return 1;
  std::string sameBulletin;
  if (ifStale)
    sameBulletin = recordIfStaleTry(*folder, *ifStale, !result->succeeded(), result->rates.pageDate);
  if (!result->succeeded()) {
    messages.show(withoutTrailingBreaks(*result->failure));
    return 1;
  }
  for (const Message& note : result->notes) messages.show(note);
  if (!sameBulletin.empty()) {  // the same bulletin again is no news, and no error
    std::cout << sameBulletin << '\n' << std::flush;
    return std::cout ? 0 : 1;
  }
  std::cout << formatRateTable(result->rates, bulletinStatusLine(*folder, result->rates, commandLineNow()))
            << std::flush;
  if (!std::cout) {
    std::cerr << "zelvo: standart çıktıya yazılamadı\n";
    return 1;
  }
  return 0;
}

}  // namespace
}  // namespace zelvo

// The entry point of `zelvo update` in the window module.
extern "C" __attribute__((visibility("default"))) int zelvoRunUpdate(int argc, char** argv) {
  return zelvo::startModuleCommand(argc, argv, 2, zelvo::runUpdateCommand);  // after "update"
}
