#pragma once
// The one reading of a cached bulletin file for the rates of a chosen day: every use of
// a day's cached bulletin as rates goes through readCachedBulletin.

#include <filesystem>
#include <optional>
#include <string>

#include "update/bulletin.h"

namespace zelvo::history {

// The bulletin in `file` when it can be read and is one the update would take (a
// well-formed bulletin with a valid date that gives at least one of our currencies);
// else nothing, with `whyNot` (Turkish, code page 1254) set.
std::optional<Bulletin> readCachedBulletin(const std::filesystem::path& file, std::string* whyNot);

}  // namespace zelvo::history
