/*
 * Locates module files on disk, starting from the path of the running executable.
 */
#include "app/module_path.h"

#include <system_error>

namespace zelvo {

std::string_view installedModuleFolder() { return ZELVO_MODULE_FOLDER_FROM_BIN; }

std::optional<std::filesystem::path> executableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  return self.parent_path();
}

std::optional<std::filesystem::path> findModule(const std::filesystem::path& executableFolder,
                                                std::string_view name,
                                                std::string_view moduleFolder) {
  // The order matters: a module beside the executable hides an installed one. For "/opt/bin" and
  // "../lib/zelvo" the second candidate is in "/opt/lib/zelvo".
  for (const std::filesystem::path& candidate :
       {executableFolder / name, (executableFolder / moduleFolder / name).lexically_normal()}) {
    // With an error code, a failed lookup moves on instead of throwing.
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

}  // namespace zelvo
