#pragma once
// The folder every file name of the system is relative to.

#include <filesystem>
#include <optional>
#include <string>

namespace zelvo {

// `explicitFolder` when given, else $XDG_DATA_HOME/zelvo, else ~/.local/share/zelvo.
std::filesystem::path workingFolderPath(const std::optional<std::string>& explicitFolder);

// Creates the folder when missing; false when it does not exist afterwards, with why in
// `reason` when given (Turkish, code page 1254).
bool prepareWorkingFolder(const std::filesystem::path& folder, std::string* reason = nullptr);

// "çalışma klasörü yaratılamadı: /home/x/zelvo (erişim izni yok)" in UTF-8.
std::string workingFolderFailureText(const std::filesystem::path& folder,
                                     const std::string& reasonCp1254);

}  // namespace zelvo
