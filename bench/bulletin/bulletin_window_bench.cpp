// Opening the Bülten window: building it, filling it with every currency of a bulletin
// of today's form (the 18 and eleven further currencies, each with its flag) and
// showing it until its first paint is done. The target is 50 ms.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "window/bulletin_window.h"
#include "update/bulletin_rates.h"
#include "update/stored_extras.h"

namespace {

zelvo::RateSet todaysRates() {
  zelvo::Bulletin b{zelvo::Date{2026, 9, 28}, "2026/182", {}};
  for (zelvo::Currency c = 0; c < 12; ++c)
    b.currencies.push_back({zelvo::currencyInfo(c).code, "", c == 6 ? "100" : "1", "48.9008", "48.9889",
                            "48.8666", "49.0624"});
  for (const char* code : {"BGN", "RON", "RUB", "CNY", "PKR", "QAR", "KRW", "AZN", "AED", "KZT", "XDR"})
    b.currencies.push_back({code, "BİLİNMEYEN", "1", "13.2397", "13.3128", "", ""});
  return zelvo::bulletinRates(b);
}

void BM_OpenBulletinWindow(benchmark::State& state) {
  const zelvo::RateSet rates = todaysRates();
  for (auto _ : state) {
    zelvo::BulletinWindow window(nullptr);
    window.setRates(rates);
    window.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(window.table());
  }
}
BENCHMARK(BM_OpenBulletinWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
