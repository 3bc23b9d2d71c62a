#pragma once
// Whole-file reads and crash-safe writes for the system's small text files.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

// The file's bytes, or nothing when it cannot be opened for reading.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

// Whether the file can be opened for reading: how the system tells that a file exists.
bool fileReadable(const std::filesystem::path& path);

// Writes bytes to a temporary file beside `path` and renames it over `path`, so a
// failed write never leaves a truncated file behind: on failure the old file, if any,
// stays as it was. Returns whether the new content is in place.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zelvo
