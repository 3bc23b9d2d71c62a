#pragma once
// Where the archive lives and how its files are named, in the two forms a name takes.
//
// The index names every archive file as "Arşiv\T27082004-1.ars": code page 1254 text,
// relative to the working folder, "\" between folder and name, exactly as the index
// has always stored it. On disk the folder is "Arşiv" in UTF-8 below the working
// folder. This header is the one crossing between the two forms, and it lets through
// only names of the archive form directly inside the folder: a kind letter "T" or "E",
// eight date digits, "-", a number 1 to 99 without leading zeros, ".ars". Anything
// else an index line may name ("..\kur.raw", "/etc/passwd", "Arşiv\x\y.ars") has no
// file-system path at all, so no caller can be led out of the folder by it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo::archive {

enum class ArchiveKind { CentralBank, Manual };

inline constexpr int kMaxArchiveNumber = 99;

// "T" for the bank's rates, "E" for rates entered by hand.
char kindLetter(ArchiveKind kind);

// <workingFolder>/Arşiv and <workingFolder>/Arşiv/index.dat.
std::filesystem::path archiveFolder(const std::filesystem::path& workingFolder);
std::filesystem::path indexFilePath(const std::filesystem::path& workingFolder);

// Whether `name` (no folder) has the archive form, "T27082004-1.ars".
bool isArchiveFileName(std::string_view name);

// "T27082004-1.ars" from the kind, the date's eight digits and the number (1..99).
std::string archiveFileName(ArchiveKind kind, std::string_view dateDigits, int number);

// "Arşiv\T27082004-1.ars" (code page 1254): the index's form of an archive file name.
std::string indexPathOf(std::string_view fileName);

// The index path of an archive as a user may type it: "T27082004-1.ars", or with the
// folder before it and "\" or "/" between ("Arşiv/T27082004-1.ars"). Any other text is
// returned as it is, for fileSystemPathOf to refuse.
std::string indexPathFromUserText(std::string_view cp1254);

// The name inside the folder that an index path stands for ("T27082004-1.ars"), or
// nothing when the path is not "Arşiv\" followed by a name of the archive form.
std::optional<std::string> archiveNameOf(std::string_view indexPath);

// The file on disk that an index path stands for, or nothing as archiveNameOf.
std::optional<std::filesystem::path> fileSystemPathOf(const std::filesystem::path& workingFolder,
                                                      std::string_view indexPath);

}  // namespace zelvo::archive
