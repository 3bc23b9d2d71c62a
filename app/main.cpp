#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <new>
#include <string>
#include <system_error>
#include <vector>

#include "app/cli.h"

namespace {

// The window lives in a module beside the executable, loaded only when it is wanted,
// so that `zelvo calc` and `zelvo rates` start without loading Qt. `zelvo update`,
// which needs Qt's network, runs from the same module through an entry of its own.
int runWindowModule(int argc, char** argv, const char* entryName) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path module = self.parent_path() / "zelvo_window.so";
  void* handle = error ? nullptr : dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
  using Entry = int (*)(int, char**);
  auto* entry = handle ? reinterpret_cast<Entry>(dlsym(handle, entryName)) : nullptr;
  if (entry == nullptr) {
    const char* reason = dlerror();
    std::cerr << "zelvo: pencere modülü yüklenemedi: " << (reason ? reason : module.string())
              << "\n'zelvo calc' ve 'zelvo rates' kullanılabilir.\n";
    return 1;
  }
  return entry(argc, argv);
}

}  // namespace

int main(int argc, char** argv) {
  // Out of memory ends the process at once with status 1, without a message.
  std::set_new_handler([] { std::_Exit(1); });
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (zelvo::wantsWindow(args)) return runWindowModule(argc, argv, "zelvoRunWindow");
  if (args[0] == "update") return runWindowModule(argc, argv, "zelvoRunUpdate");
  std::ios::sync_with_stdio(false);  // thousands of lines through `zelvo calc`
  return zelvo::runCommandLine(args, std::cin, std::cout, std::cerr);
}
