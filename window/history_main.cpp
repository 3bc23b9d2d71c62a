// `zelvo history`: one currency's rate history from the cache and the archive as CSV
// and/or a PNG chart, after fetching the missing days with --fetch. It runs in the
// window module (QCoreApplication; a QGuiApplication on the offscreen platform for
// --png, so no display is needed) so that the executable's other uses never load Qt.
//
// The progress of a fetch goes to standard error as one line rewritten in place. A
// fetch that stops (no connection, the deadline, a server error) keeps what it got,
// still writes the series, and ends with status 1.

#include <QBuffer>
#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "command/command_options.h"
#include "command/dated_options.h"
#include "window/module_entry.h"
#include "window/history_options.h"
#include "window/update_settings.h"
#include "history/bulletin_cache.h"
#include "history/qt/chart_painter.h"
#include "history/qt/range_fetcher.h"
#include "history/qt/series_loader.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "update/feed_address.h"

namespace zelvo {
namespace {

constexpr QSize kPngSize(1000, 500);

// Fetches the range's missing days; false after saying why on err.
bool fetchMissingDays(const std::filesystem::path& folder, const HistoryOptions& options) {
  const std::string host = options.host.value_or(readUpdateSettings().tcmbHost);
  std::string whyNot;
  const std::optional<std::string> base = feedBase(host, Feed::Xml, &whyNot);
  if (!base) {
    std::cerr << "Hata: " << cp1254ToUtf8(whyNot) << '\n';
    return false;
  }
  // The bank's day, never the machine's: east of Istanbul the machine's date runs ahead,
  // and the bank's next, unpublished day would pass for a past day without a bulletin.
  const history::Date today = istanbulToday();
  if (options.refetch) {
    std::string reason;
    const std::optional<int> forgotten = history::BulletinCache(folder).forgetMarks(options.from, options.to, &reason);
    if (!forgotten) {
      std::cerr << "Hata: \"bülten yok\" işaretleri silinemedi: " << cp1254ToUtf8(reason) << '\n';
      return false;
    }
    if (*forgotten > 0) std::cerr << *forgotten << " günün \"bülten yok\" işareti silindi\n";
  }
  std::vector<history::Date> days = history::daysToFetch(folder, options.from, options.to, today);
  if (days.empty()) return true;
  history::RangeFetcher fetcher(folder);
  std::optional<history::FetchOutcome> outcome;
  fetcher.onProgress = [](int done, int total) {
    std::cerr << "\rGetiriliyor: " << done << '/' << total << " gün" << std::flush;
  };
  fetcher.onFinished = [&](const history::FetchOutcome& o) {
    outcome = o;
    QCoreApplication::exit(0);
  };
  std::cerr << hostForMessages(host) << ": " << days.size() << " gün getirilecek\n";
  fetcher.start(*base, std::move(days), today);
  if (fetcher.running()) QCoreApplication::exec();
  if (!outcome) return false;
  std::cerr << '\r' << history::outcomeSummary(*outcome) << '\n';
  for (const std::string& note : outcome->otherDayNotes) std::cerr << "Uyarı: " << note << '\n';
  if (!outcome->failure.empty()) {
    std::cerr << "Hata: kur geçmişi getirilemedi: " << outcome->failure << '\n';
    return false;
  }
  return true;
}

bool writeOutput(const std::string& file, const std::string& bytes) {
  if (file == "-") {
    std::cout << bytes << std::flush;
    if (std::cout) return true;
    std::cerr << "Hata: standart çıktıya yazılamadı\n";
    return false;
  }
  std::string reason;
  if (writeUserFile(file, bytes, &reason)) return true;
  std::cerr << "Hata: " << file << " yazılamadı: " << cp1254ToUtf8(reason) << '\n';
  return false;
}

int runHistoryCommand(int argc, char** argv, const std::vector<std::string>& args) {
  const HistoryOptions options = parseHistoryOptions(args);
  if (!options.error.empty()) {
    std::cerr << options.error << '\n' << kHistoryUsage;
    return 2;
  }
  CommonOptions common;
  common.workdir = options.workdir;
  const std::optional<std::filesystem::path> folder = openWorkingFolder(common, std::cerr);
  if (!folder) return 1;

  std::unique_ptr<QCoreApplication> application;
  if (options.png) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    application = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    application = std::make_unique<QCoreApplication>(argc, argv);
  }

  bool ok = !options.fetch || fetchMissingDays(*folder, options);
  const history::LoadedSeries loaded =
      history::loadSeries(*folder, options.code, options.kind, options.from, options.to);
  if (!loaded.codeKnown) {
    std::cerr << "Bilinmeyen döviz kodu: " << options.code << " (" << history::isoText(options.from) << " - "
              << history::isoText(options.to) << " arasında önbellekteki hiçbir bültende yok)\n"
              << kHistoryUsage;
    return 2;
  }
  for (const history::Date& day : loaded.cache.refused)
    std::cerr << "Uyarı: önbellekteki " << history::compactText(day) << ".xml bülten olarak okunamadı\n";
  for (const std::string& name : loaded.archive.refused)
    std::cerr << "Uyarı: " << cp1254ToUtf8(name) << " kur dosyası olarak okunamadı\n";
  if (options.csv || !options.png) ok = writeOutput(options.csv.value_or("-"), history::seriesCsv(loaded.points)) && ok;
  if (options.png) {
    const Currency currency = currencyByCode(options.code);
    const std::string named =
        currency >= 0 ? currencyInfo(currency).code + " (" + currencyInfo(currency).name + ")" : options.code;
    const QString title = QString::fromStdString(cp1254ToUtf8(named + " - " + rateTypeText(options.kind))) +
                          QStringLiteral(", 1 birim, TL");
    const QImage image = history::renderChart(
        history::makeChartContent(loaded.points, options.from, options.to, title), kPngSize);
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    ok = writeOutput(*options.png, encoded.toStdString()) && ok;
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace zelvo

// The entry point of `zelvo history` in the window module.
extern "C" __attribute__((visibility("default"))) int zelvoRunHistory(int argc, char** argv) {
  return zelvo::startModuleCommand(argc, argv, 2, zelvo::runHistoryCommand);  // after "history"
}
