/*
 * Chooses the working folder and makes sure it exists.
 */
#include "app/working_folder.h"

#include <cstdlib>
#include <system_error>

namespace zelvo {

std::filesystem::path workingFolderPath(const std::optional<std::string>& explicitFolder) {
  if (explicitFolder) return *explicitFolder;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // An empty or relative XDG_DATA_HOME is ignored and HOME is used instead.
  if (dataHome != nullptr && *dataHome == '/') return std::filesystem::path(dataHome) / "zelvo";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "zelvo";
}

bool prepareWorkingFolder(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // This test alone decides the result, so a folder that already exists counts as success.
  return std::filesystem::is_directory(folder, error);
}

}  // namespace zelvo
