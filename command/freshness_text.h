#pragma once
// What the command line says about the age of the stored bulletin, and the decision of
// `zelvo update --if-stale` (update/rate_freshness.h) with the try it leaves behind.
// Texts are UTF-8, as the rest of the command line writes them.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "rates/rate_set.h"
#include "update/rate_freshness.h"

namespace zelvo {

// "(güncel değil: 29.09.2026 bülteni yayımlandı)" when a newer bulletin is out, else
// empty.
std::string staleNote(const Freshness& freshness);

// "Bülten 2026/182 · 28.09.2026": the stored bulletin as a line names it.
std::string bulletinLabel(const StoredBulletin& stored);

// "Bülten 2026/182 (güncel değil: 29.09.2026 bülteni yayımlandı)" for the bank's rates
// loaded from <folder>/kur.raw: the number of its bulletin and, when a newer one is out,
// the note; empty when there is neither, and for manual and archived rates, which are
// never stale. `now`: Unix seconds, from the caller's clock (time/clock.h).
std::string bulletinStatusLine(const std::filesystem::path& folder, const RateSet& rates, std::int64_t now);

struct IfStaleDecision {
  std::int64_t now = 0;
  StoredBulletin stored;
  Freshness freshness;
};

IfStaleDecision decideIfStale(const std::filesystem::path& folder, std::int64_t now);

// The one line for a run that asks nothing (the decision not due).
std::string ratesCurrentLine(const IfStaleDecision& decision);

// Remembers the try of a due run in the working folder: a failure, or an answer that
// did not bring the awaited bulletin (`newPageDate` is the page date of the rates it
// installed). Returns the note for an answer that brought nothing newer than the
// stored bulletin (empty for a newer one).
std::string recordIfStaleTry(const std::filesystem::path& folder, const IfStaleDecision& decision,
                             bool failed, const std::string& newPageDate);

}  // namespace zelvo
