#pragma once
// What the rates loaded from kur.raw gain from the bulletin stored beside it (kur.xml):
// the bulletin's currencies beyond the 18 and its number. The page keeps the 18 only,
// so these come from the bulletin itself, and only while kur.xml belongs to kur.raw
// (update/stored_update.h), so that a page never gets the currencies of another day.

#include <filesystem>
#include <optional>
#include <string_view>

#include "rates/rate_set.h"
#include "update/bulletin.h"

namespace zelvo {


// Puts the further currencies and number of the folder's stored bulletin into rates,
// which were loaded from the folder's kur.raw; without a stored bulletin (a classic
// page, files of Zelvo 1.07b) or one that does not read, rates keep none. Returns
// whether a bulletin was read.
bool addStoredBulletinExtras(const std::filesystem::path& folder, RateSet& rates);

}  // namespace zelvo
