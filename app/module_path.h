#pragma once
// Where the executable finds its loadable modules (the window, and any other part that
// needs Qt): beside itself in the build tree, or in the module folder of an installed
// tree, which is named relative to the executable's folder so that a moved prefix keeps
// working. Nothing here loads a module or reads anything but the file system.

#include <filesystem>
#include <optional>
#include <string_view>

namespace zelvo {

// The module folder of an installed tree relative to its executable folder
// ("../lib/zelvo" for `bin/zelvo` and `lib/zelvo/`), fixed when the build is configured.
std::string_view installedModuleFolder();

// The folder of the running executable (links resolved); nothing when it cannot be read.
std::optional<std::filesystem::path> executableFolder();

// The module file `name` for an executable in `executableFolder`: beside it when it is
// there (build tree), else in the installed module folder; nothing when neither exists.
// `moduleFolder` is `installedModuleFolder()` except in tests.
std::optional<std::filesystem::path> findModule(const std::filesystem::path& executableFolder,
                                                std::string_view name,
                                                std::string_view moduleFolder = installedModuleFolder());

}  // namespace zelvo
