#include <dlfcn.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "command/dated_options.h"
#include "app/module_path.h"

namespace {

// Runs the entry point `entryName` of the module `name`, found beside the executable in
// the build tree or in the module folder of an installed tree. Parts that need Qt live
// in modules, so that `zelvo calc` and `zelvo rates` start without loading it; the
// window module also holds `zelvo update`, which needs Qt's network.
int runModule(const char* name, const char* entryName, int argc, char** argv) {
  const std::optional<std::filesystem::path> folder = zelvo::executableFolder();
  const std::optional<std::filesystem::path> module =
      folder ? zelvo::findModule(*folder, name) : std::nullopt;
  void* handle = module ? dlopen(module->c_str(), RTLD_NOW | RTLD_LOCAL) : nullptr;
  using Entry = int (*)(int, char**);
  auto* entry = handle ? reinterpret_cast<Entry>(dlsym(handle, entryName)) : nullptr;
  if (entry == nullptr) {
    const char* reason = module ? dlerror() : nullptr;
    std::cerr << "zelvo: " << name << " modülü yüklenemedi: "
              << (reason ? reason : "dosya bulunamadı")
              << "\n'zelvo calc' ve 'zelvo rates' kullanılabilir.\n";
    return 1;
  }
  return entry(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  // Beyond a file-size limit (`ulimit -f`) a write then fails with EFBIG and takes the
  // ordinary failure path (message, old file whole, temporary removed) instead of
  // SIGXFSZ ending the process half-way.
  std::signal(SIGXFSZ, SIG_IGN);
  // Out of memory ends the process at once with status 1, without a message.
  std::set_new_handler([] { std::_Exit(1); });
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (zelvo::wantsWindow(args)) return runModule("zelvo_window.so", "zelvoRunWindow", argc, argv);
  if (args[0] == "update") return runModule("zelvo_window.so", "zelvoRunUpdate", argc, argv);
  if (args[0] == "history") return runModule("zelvo_window.so", "zelvoRunHistory", argc, argv);
  // A day's rates come from the bulletin cache; what it lacks is fetched first with Qt's
  // network in the window module (command/dated_options.h).
  if ((args[0] == "rates" || args[0] == "calc") && zelvo::wantsDatedRates(args) &&
      zelvo::datedRatesNeedFetch(args)) {
    if (const int status = runModule("zelvo_window.so", "zelvoFetchDated", argc, argv); status != 0)
      return status;
    zelvo::markDatedDayFetched();
  }
  std::ios::sync_with_stdio(false);  // thousands of lines through `zelvo calc`
  return zelvo::runCommandLine(args, std::cin, std::cout, std::cerr);
}
