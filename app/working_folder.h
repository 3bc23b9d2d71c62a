#pragma once
// The folder every file name of the system is relative to.

#include <filesystem>
#include <optional>
#include <string>

namespace zelvo {

// `explicitFolder` when given, else $XDG_DATA_HOME/zelvo, else ~/.local/share/zelvo.
std::filesystem::path workingFolderPath(const std::optional<std::string>& explicitFolder);

// Creates the folder when missing; false when it does not exist afterwards.
bool prepareWorkingFolder(const std::filesystem::path& folder);

}  // namespace zelvo
