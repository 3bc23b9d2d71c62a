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
// which were loaded from the folder's kur.raw, and says where they came from (also in
// rates.furtherSource):
// - None: no bulletin beside the page (a classic page, files of Zelvo 1.07b);
// - Bulletin: kur.xml is the bulletin kur.raw records, and its currencies are in;
// - NotRecorded: kur.xml is there but kur.raw does not record it, or kur.raw records one
//   that is not there (two updates at once, a file copied in by hand): it is not the
//   bulletin of these rates, so none of its currencies are taken, but their codes go
//   into rates.withheldFurther;
// - Unreadable: kur.xml is the recorded one but does not read as a bulletin (a reader
//   that has grown stricter since it was stored): none taken.
// The edges say so with furtherMissingText (rates/rate_set.h) instead of dropping the
// currencies without a word: `zelvo rates --all`, the Bülten window, a calculation.
FurtherSource addStoredBulletinExtras(const std::filesystem::path& folder, RateSet& rates);

}  // namespace zelvo
