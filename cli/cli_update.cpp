#include "cli/cli_update.h"

#include <optional>

#include "cli/update_options.h"
#include "command/bank_settings.h"
#include "command/command_options.h"
#include "command/dated_options.h"
#include "command/freshness_text.h"
#include "command/rates_report.h"
#include "rates/message_sink.h"
#include "update/update_run.h"

namespace zelvo {
namespace {

// Some of the update's message texts end with a line break of their own (kept as Zelvo
// 1.07b shows them in its boxes); a line on standard error needs none.
Message withoutTrailingBreaks(Message message) {
  while (!message.text.empty() && (message.text.back() == '\n' || message.text.back() == '\r'))
    message.text.pop_back();
  return message;
}

}  // namespace

int runUpdateCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                     const Clock& clock) {
  const UpdateOptions options = parseUpdateOptions(args);
  if (!options.error.empty()) {
    err << options.error << '\n' << kUpdateUsage;
    return 2;
  }
  // The days `zelvo rates --date` accepts, refused with its message before any request.
  if (options.date) {
    const std::string refusal = datedDayRefusal(*options.date, clock);
    if (!refusal.empty()) {
      err << "Hata: " << refusal << '\n';
      return 1;
    }
  }
  CommonOptions common;
  common.workdir = options.workdir;
  const std::optional<std::filesystem::path> folder = openWorkingFolder(common, err);
  if (!folder) return 1;

  // --if-stale asks only when a newer bulletin is due (command/freshness_text.h).
  std::optional<IfStaleDecision> ifStale;
  if (options.ifStale) {
    ifStale = decideIfStale(*folder, clock.unixSeconds());
    if (!ifStale->freshness.due) {
      out << ratesCurrentLine(*ifStale) << '\n';
      return 0;
    }
  }

  StreamSink messages(err);
  const BankSettings settings = readBankSettings();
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

  const UpdateResult result =
      runUpdate(*folder, {options.host.value_or(settings.tcmbHost), *feed, options.date, kUpdateDeadline}, clock);
  std::string sameBulletin;
  if (ifStale) sameBulletin = recordIfStaleTry(*folder, *ifStale, !result.succeeded(), result.rates.pageDate);
  if (!result.succeeded()) {
    messages.show(withoutTrailingBreaks(*result.failure));
    return 1;
  }
  for (const Message& note : result.notes) messages.show(note);
  if (!sameBulletin.empty()) {  // the same bulletin again is no news, and no error
    out << sameBulletin << '\n';
    return 0;
  }
  out << formatRateTable(result.rates, bulletinStatusLine(*folder, result.rates, clock.unixSeconds()));
  return 0;
}

}  // namespace zelvo
