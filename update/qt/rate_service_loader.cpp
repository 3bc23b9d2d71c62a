#include <dlfcn.h>

#include "update/qt/rate_service_lookup.h"

namespace zelvo {

std::unique_ptr<RateServiceLookup> loadRateServiceClient(const std::filesystem::path& moduleFolder,
                                                         const std::filesystem::path& folder,
                                                         MessageSink& boxes,
                                                         RateServiceLookup::Loaded loaded,
                                                         std::string& why) {
  const std::filesystem::path file = moduleFolder / kSocketModuleFile;
  // Never closed: every client it made runs its code until the process ends. A second
  // dlopen of the same file returns the same handle.
  void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* error = ::dlerror();
    why = error != nullptr ? error : file.string();
    return nullptr;
  }
  auto make = reinterpret_cast<NewRateServiceClient>(::dlsym(module, kSocketModuleEntry));
  if (make == nullptr) {
    why = file.string() + ": " + kSocketModuleEntry;
    return nullptr;
  }
  return std::unique_ptr<RateServiceLookup>(make(folder, boxes, std::move(loaded)));
}

std::filesystem::path folderOfThisCode() {
  Dl_info info{};
  if (::dladdr(reinterpret_cast<const void*>(&folderOfThisCode), &info) != 0 && info.dli_fname != nullptr) {
    const std::filesystem::path file(info.dli_fname);
    // A module is known by the absolute path it was loaded from; the main program may
    // be known by the name it was started with, so its own link says where it is.
    if (file.is_absolute()) return file.parent_path();
  }
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace zelvo
