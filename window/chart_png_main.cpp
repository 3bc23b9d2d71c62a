// The PNG of `zelvo history --png` (command/chart_png_entry.h): the executable builds the
// series without Qt and has the module draw it, with the history window's own chart, on
// a QGuiApplication of the offscreen platform, so no display is needed.

#include <QBuffer>
#include <QGuiApplication>

#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "command/chart_png_entry.h"
#include "history/qt/chart_painter.h"
#include "history/rate_series.h"

namespace zelvo {
namespace {

constexpr QSize kPngSize(1000, 500);

// Takes only plain pointers and counts, as the exported C function below passes them on. from and
// to each point to three ints: year, month, day. Returns 0 after handing the PNG to sink, or 1
// without calling sink when encoding fails.
int renderChartPng(const ZelvoChartPoint* points, std::size_t count, const int* from, const int* to,
                   const char* title, ZelvoBytesSink sink, void* context) {
  // A failed allocation ends the whole process with status 1, running no destructors. The handler
  // stays installed after this function returns.
  std::set_new_handler([] { std::_Exit(1); });
  // Has to come before the application is constructed, which is when Qt picks its platform. A
  // platform already set in the environment is kept.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because Qt keeps references to argc and argv for as long as the application object
  // lives.
  static int argc = 1;
  static char name[] = "zelvo";
  static char* argv[] = {name, nullptr};
  std::unique_ptr<QGuiApplication> application;
  if (QCoreApplication::instance() == nullptr) application = std::make_unique<QGuiApplication>(argc, argv);
  std::vector<history::SeriesPoint> series;
  series.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    series.push_back({Date{points[i].year, points[i].month, points[i].day}, points[i].value,
                      static_cast<history::PointSource>(points[i].source), points[i].sourceName});
  const QImage image = history::renderChart(
      history::makeChartContent(std::move(series), Date{from[0], from[1], from[2]},
                                Date{to[0], to[1], to[2]}, QString::fromUtf8(title)),
      kPngSize);
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) return 1;
  // The bytes belong to encoded and are gone after the return, so sink must use or copy them
  // during the call.
  sink(context, encoded.constData(), static_cast<std::size_t>(encoded.size()));
  return 0;
}

}  // namespace
}  // namespace zelvo

// C linkage and default visibility keep the plain name visible for lookup in the loaded module.
extern "C" __attribute__((visibility("default"))) int zelvoRenderChartPng(const ZelvoChartPoint* points,
                                                                          std::size_t count, const int* from,
                                                                          const int* to, const char* title,
                                                                          ZelvoBytesSink sink, void* context) {
  return zelvo::renderChartPng(points, count, from, to, title, sink, context);
}
