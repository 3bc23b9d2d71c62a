#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "app/zelvo_main.h"
#include "app/module_path.h"
#include "cli/cli.h"
#include "command/chart_png_entry.h"

namespace {

constexpr const char* kWindowModule = "zelvo_window.so";

// The entry point `entryName` of the window module, found beside the executable in the
// build tree or in the module folder of an installed tree; nothing after a message on
// err. Everything that needs Qt lives in that module, so that the command-line uses
// start without loading it.
void* moduleEntry(const char* entryName, std::ostream& err) {
  const std::optional<std::filesystem::path> folder = zelvo::executableFolder();
  const std::optional<std::filesystem::path> module =
      folder ? zelvo::findModule(*folder, kWindowModule) : std::nullopt;
  void* handle = module ? dlopen(module->c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  void* entry = handle ? dlsym(handle, entryName) : nullptr;
  if (entry == nullptr) {
    const char* reason = module ? dlerror() : nullptr;
    err << "zelvo: " << kWindowModule << " modülü yüklenemedi: " << (reason ? reason : "dosya bulunamadı")
        << "\n'zelvo calc' ve 'zelvo rates' kullanılabilir.\n";
  }
  return entry;
}

int runWindow(int argc, char** argv) {
  using Entry = int (*)(int, char**);
  auto* entry = reinterpret_cast<Entry>(moduleEntry("zelvoRunWindow", std::cerr));
  return entry ? entry(argc, argv) : 1;
}

// The PNG of `zelvo history --png`, drawn by the window module.
std::optional<std::string> renderChartPng(const zelvo::ChartPngRequest& request, std::ostream& err) {
  auto* entry = reinterpret_cast<ZelvoRenderChartPng>(moduleEntry(kRenderChartPngEntry, err));
  if (entry == nullptr) return std::nullopt;
  std::vector<ZelvoChartPoint> points;
  points.reserve(request.points.size());
  for (const zelvo::history::SeriesPoint& point : request.points)
    points.push_back({point.date.year(), point.date.month(), point.date.day(), point.value.c_str(),
                      static_cast<int>(point.source), point.sourceName.c_str()});
  const int from[] = {request.from.year(), request.from.month(), request.from.day()};
  const int to[] = {request.to.year(), request.to.month(), request.to.day()};
  std::string png;
  const ZelvoBytesSink sink = [](void* context, const char* bytes, std::size_t size) {
    static_cast<std::string*>(context)->append(bytes, size);
  };
  if (entry(points.data(), points.size(), from, to, request.title.c_str(), sink, &png) != 0) {
    err << "Hata: grafik çizilemedi\n";
    return std::nullopt;
  }
  return png;
}

}  // namespace

namespace zelvo {

int zelvoMain(int argc, char** argv, const Clock& clock) {
  // Beyond a file-size limit (`ulimit -f`) a write then fails with EFBIG and takes the
  // ordinary failure path (message, old file whole, temporary removed) instead of
  // SIGXFSZ ending the process half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  // Out of memory ends the process at once with status 1, without a message.
  std::set_new_handler([] { std::_Exit(1); });
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (wantsWindow(args)) return runWindow(argc, argv);
  std::ios::sync_with_stdio(false);  // thousands of lines through `zelvo calc`
  return runCommandLine(args, std::cin, std::cout, std::cerr, clock, renderChartPng);
}

}  // namespace zelvo
