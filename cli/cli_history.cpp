/*
 * Turns a currency code and a range of days into CSV, a PNG chart or both. Missing days are
 * fetched into the working folder first and the series is then loaded from that folder, so new
 * days take part in the output of the same run. Fetching and writing each report success as a
 * flag; the flags are merged, so a failed step costs the exit status without stopping the later
 * ones. Refused options and an unknown currency code do end the run, with status 2.
 */
#include "cli/cli_history.h"

#include <mutex>

#include "cli/history_options.h"
#include "command/bank_settings.h"
#include "command/command_options.h"
#include "command/dated_options.h"
#include "history/bulletin_cache.h"
#include "history/range_fetch.h"
#include "history/series_loader.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"
#include "update/feed_address.h"

namespace zelvo {
namespace {

// Fetches the range's missing days; false after saying why on err.
bool fetchMissingDays(const std::filesystem::path& folder, const HistoryOptions& options, const Clock& clock,
                      std::ostream& err) {
  const std::string host = options.host.value_or(readBankSettings().tcmbHost);
  std::string whyNot;
  const std::optional<std::string> base = feedBase(host, Feed::Xml, &whyNot);
  if (!base) {
    err << "Hata: " << cp1254ToUtf8(whyNot) << '\n';
    return false;
  }
  // The bank's day, never the machine's: east of Istanbul the machine's date runs ahead,
  // and the bank's next, unpublished day would pass for a past day without a bulletin.
  const Date today = clock.istanbulToday();
  // Has to precede daysToFetch, so that days whose marks are dropped can be listed again. A count
  // of 0 is a success and stays silent; only an absent count is a failure.
  if (options.refetch) {
    std::string reason;
    const std::optional<int> forgotten = history::BulletinCache(folder).forgetMarks(options.from, options.to, &reason);
    if (!forgotten) {
      err << "Hata: \"bülten yok\" işaretleri silinemedi: " << cp1254ToUtf8(reason) << '\n';
      return false;
    }
    if (*forgotten > 0) err << *forgotten << " günün \"bülten yok\" işareti silindi\n";
  }
  const std::vector<Date> days = history::daysToFetch(folder, options.from, options.to, today);
  if (days.empty()) return true;
  err << hostForMessages(host) << ": " << days.size() << " gün getirilecek\n";
  history::RangeRun run;
  run.onProgress = [&err](int done, int total) {
    err << "\rGetiriliyor: " << done << '/' << total << " gün" << std::flush;
  };
  const history::FetchOutcome outcome = history::fetchRange(folder, *base, days, today, run);
  err << '\r' << history::outcomeSummary(outcome) << '\n';
  for (const std::string& note : outcome.otherDayNotes) err << "Uyarı: " << note << '\n';
  // Tested last, so the summary and the notes appear for a fetch that stopped halfway too.
  if (!outcome.failure.empty()) {
    err << "Hata: kur geçmişi getirilemedi: " << outcome.failure << '\n';
    return false;
  }
  return true;
}

bool writeOutput(const std::string& file, const std::string& bytes, std::ostream& out, std::ostream& err) {
  if (file == "-") {
    // Flushed before the test, as a buffered write may fail only then.
    out << bytes << std::flush;
    if (out) return true;
    err << "Hata: standart çıktıya yazılamadı\n";
    return false;
  }
  const FileWrite write = writeUserFile(file, bytes);
  if (write) return true;
  err << "Hata: " << file << " yazılamadı: " << cp1254ToUtf8(failureReason(write.failure)) << '\n';
  return false;
}

}  // namespace

int runHistoryCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                      const Clock& clock, const ChartPngRenderer& renderPng) {
  const HistoryOptions options = parseHistoryOptions(args);
  if (!options.error.empty()) {
    err << options.error << '\n' << kHistoryUsage;
    return 2;
  }
  CommonOptions common;
  common.workdir = options.workdir;
  const std::optional<std::filesystem::path> folder = openWorkingFolder(common, err);
  if (!folder) return 1;

  // Without --fetch nothing is called and ok starts out true. A failed fetch only clears it: the
  // days already there are still loaded.
  bool ok = !options.fetch || fetchMissingDays(*folder, options, clock, err);
  const history::LoadedSeries loaded =
      history::loadSeries(*folder, options.code, options.kind, options.from, options.to);
  // Known only after the load. This return also outranks a failed fetch, giving 2 instead of 1.
  if (!loaded.codeKnown) {
    err << "Bilinmeyen döviz kodu: " << options.code << " (" << isoText(options.from) << " - "
        << isoText(options.to) << " arasında önbellekteki hiçbir bültende yok)\n"
        << kHistoryUsage;
    return 2;
  }
  for (const Date& day : loaded.cache.refused)
    err << "Uyarı: önbellekteki " << compactText(day) << ".xml bülten olarak okunamadı\n";
  for (const std::string& name : loaded.archive.refused)
    err << "Uyarı: " << cp1254ToUtf8(name) << " kur dosyası olarak okunamadı\n";
  // With neither output option the CSV goes to standard output; --png alone writes no CSV. ok
  // stands last in the &&, since the other order would skip the write after a failed fetch.
  if (options.csv || !options.png)
    ok = writeOutput(options.csv.value_or("-"), history::seriesCsv(loaded.points), out, err) && ok;
  if (options.png) {
    const Currency currency = currencyByCode(options.code);
    const std::string named =
        currency >= 0 ? currencyInfo(currency).code + " (" + currencyInfo(currency).name + ")" : options.code;
    const ChartPngRequest request{loaded.points, options.from, options.to,
                                  cp1254ToUtf8(named + " - " + rateTypeText(options.kind)) + ", 1 birim, TL"};
    // Calling an empty std::function throws, so without a renderer the result is left empty and
    // the run ends with status 1.
    const std::optional<std::string> png = renderPng ? renderPng(request, err) : std::nullopt;
    ok = png && writeOutput(*options.png, *png, out, err) && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace zelvo
