/*
 * Picks the working folder from an explicit path, the environment or the current directory,
 * creates it with its missing parents, and words the message for a failure.
 */
#include "command/working_folder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"

namespace zelvo {

std::filesystem::path workingFolderPath(const std::optional<std::string>& explicitFolder) {
  if (explicitFolder) return *explicitFolder;
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // An empty or relative value is passed over, as it would make the folder depend on the current
  // directory.
  if (dataHome != nullptr && *dataHome == '/') return std::filesystem::path(dataHome) / "zelvo";
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / ".local" / "share" / "zelvo";
}

bool prepareWorkingFolder(const std::filesystem::path& folder, std::string* reason) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // Success is judged by the folder's presence, so one that existed before counts too; the
  // separate code keeps the error of create_directories for the reason.
  std::error_code ignored;
  if (std::filesystem::is_directory(folder, ignored)) return true;
  // A regular file of that name makes create_directories report no error at all.
  if (reason != nullptr) *reason = errorReason(error ? error.value() : EEXIST);
  return false;
}

std::string workingFolderFailureText(const std::filesystem::path& folder,
                                     const std::string& reasonCp1254) {
  return "çalışma klasörü yaratılamadı: " + folder.string() + " (" + cp1254ToUtf8(reasonCp1254) +
         ")";
}

}  // namespace zelvo
