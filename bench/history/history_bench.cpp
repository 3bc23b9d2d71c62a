// The rate history's speed targets: a ten-year series (about 2,600 cached bulletins)
// built from the cache in under 20 ms when the year digests exist and under 250 ms when
// they do not, and a 2,500-point chart drawn offscreen in under 16 ms. All run on real
// files and real bulletins: the cache is filled with generated bulletins of today's
// layout (17 currencies, about 5 KB each).
//
// BM_SeriesFromCache is the everyday case: the year digests exist, and every bulletin's
// bytes are still read and checked against its digest line. BM_SeriesFromCacheCold
// reads every bulletin with the XML reader (a cache filled by an earlier Zelvo, or whose
// digests were lost), the peer that shows what the digest saves. The series are read on
// all cores: their times are wall times, and the CPU column adds up every thread.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "history/bulletin_cache.h"
#include "history/qt/chart_painter.h"
#include "history/series_loader.h"

namespace {

using namespace zelvo;
using namespace zelvo::history;

constexpr Date kFrom{2016, 1, 1};
constexpr Date kTo{2025, 12, 31};

std::string value(int tenThousandths) {
  char text[32];
  std::snprintf(text, sizeof text, "%d.%04d", tenThousandths / 10000, tenThousandths % 10000);
  return text;
}

// A bulletin in the bank's current layout with every four-value currency and the few
// extra ones the bank lists.
std::string bulletin(const Date& day) {
  static const char* const kCodes[] = {"USD", "AUD", "DKK", "EUR", "GBP", "CHF", "SEK", "CAD", "KWD",
                                       "NOK", "SAR", "JPY", "BGN", "RON", "RUB", "IRR", "CNY"};
  char tarih[16];
  std::snprintf(tarih, sizeof tarih, "%02d.%02d.%04d", day.day(), day.month(), day.year());
  std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Tarih_Date Tarih=\"") + tarih +
                    "\" Date=\"x\" Bulten_No=\"2020/1\">\n";
  int i = 0;
  for (const char* code : kCodes) {
    const int base = 10000 + 7 * (dayNumber(day) % 3000) + 1000 * i++;
    xml += std::string("\t<Currency CrossOrder=\"0\" Kod=\"") + code + "\" CurrencyCode=\"" + code +
           "\">\n\t\t\t<Unit>1</Unit>\n\t\t\t<Isim>PARA BİRİMİ</Isim>\n\t\t\t<CurrencyName>CURRENCY</CurrencyName>\n"
           "\t\t\t<ForexBuying>" + value(base) + "</ForexBuying>\n\t\t\t<ForexSelling>" + value(base + 20) +
           "</ForexSelling>\n\t\t\t<BanknoteBuying>" + value(base - 10) + "</BanknoteBuying>\n\t\t\t<BanknoteSelling>" +
           value(base + 40) + "</BanknoteSelling>\n\t\t\t<CrossRateUSD>1.2345</CrossRateUSD>\n\t\t\t<CrossRateOther/>\n\t</Currency>\n";
  }
  return xml + "</Tarih_Date>\n";
}

// Ten years of working days in the cache (weekends marked "no bulletin"), and how many
// bulletins it holds: every one of them gives the series one point.
struct FilledCache {
  std::filesystem::path folder;
  std::size_t bulletins = 0;
};

const FilledCache& filledCache() {
  static const FilledCache filled = [] {
    FilledCache made{std::filesystem::temp_directory_path() / "zelvo_history_bench", 0};
    std::filesystem::remove_all(made.folder);
    BulletinCache cache(made.folder);
    for (int d = dayNumber(kFrom); d <= dayNumber(kTo); ++d) {
      const Date day = dateOfDayNumber(d);
      std::string failure;
      const bool stored = weekdayIndex(day) < 5 ? cache.storeBulletin(day, bulletin(day), &failure)
                                           : cache.markNoBulletin(day, {2026, 1, 1}, &failure);
      if (!stored) {
        std::fprintf(stderr, "history_bench: cannot fill the cache (%s): %s\n", isoText(day).c_str(),
                     failure.c_str());
        std::exit(1);
      }
      if (weekdayIndex(day) < 5) ++made.bulletins;
    }
    return made;
  }();
  return filled;
}

void removeDigests(const std::filesystem::path& folder) {
  for (int year = kFrom.year(); year <= kTo.year(); ++year)
    std::filesystem::remove(digestFile(cacheFolder(folder) / std::to_string(year)));
}

void BM_SeriesFromCache(benchmark::State& state) {
  const FilledCache& filled = filledCache();
  const std::filesystem::path& folder = filled.folder;
  loadSeries(folder, 0, zelvo::RateType::Alis, kFrom, kTo);  // makes the digests
  std::size_t points = 0;
  for (auto _ : state) {
    const LoadedSeries loaded = loadSeries(folder, 0, zelvo::RateType::Alis, kFrom, kTo);
    points = loaded.points.size();
    benchmark::DoNotOptimize(loaded.points.data());
  }
  if (points != filled.bulletins) state.SkipWithError("not one point per cached bulletin");
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_SeriesFromCache)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_SeriesFromCacheCold(benchmark::State& state) {
  const FilledCache& filled = filledCache();
  const std::filesystem::path& folder = filled.folder;
  std::size_t points = 0;
  for (auto _ : state) {
    state.PauseTiming();
    removeDigests(folder);
    state.ResumeTiming();
    points = loadSeries(folder, 11, zelvo::RateType::EfektifSatis, kFrom, kTo).points.size();
  }
  if (points != filled.bulletins) state.SkipWithError("not one point per cached bulletin");
  state.counters["points"] = static_cast<double>(points);
}
BENCHMARK(BM_SeriesFromCacheCold)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

void BM_DrawChart(benchmark::State& state) {
  const std::size_t count = static_cast<std::size_t>(state.range(0));
  std::vector<SeriesPoint> series;
  Date day = kFrom;
  while (series.size() < count) {
    if (weekdayIndex(day) < 5)
      series.push_back({day, value(30000 + static_cast<int>(series.size() * 37 % 9000)), PointSource::Bulletin, ""});
    day = dateOfDayNumber(dayNumber(day) + 1);
  }
  const ChartContent content = makeChartContent(series, kFrom, day, QStringLiteral("USD (ABD DOLARI) - ALIŞ"));
  QImage image(QSize(1000, 500), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter painter(&image);
    paintChart(painter, QRectF(0, 0, 1000, 500), content);
    painter.end();
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_DrawChart)->Arg(250)->Arg(2500)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(std::filesystem::temp_directory_path() / "zelvo_history_bench");
  return 0;
}
