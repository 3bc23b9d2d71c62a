/*
 * Puts into words how current the stored rates are, and keeps the record of tries behind
 * --if-stale. decideIfStale gathers the time, the stored bulletin and its freshness once, and
 * ratesCurrentLine and recordIfStaleTry work from that decision. The try that recordIfStaleTry
 * writes is read again through readUpdateTry by later calls, so one run shapes what the next one
 * decides.
 */
#include "command/freshness_text.h"

#include <cstdio>

namespace zelvo {
namespace {

// "28.09.2026 16:30 TSİ": an instant on the bank's clock.
std::string istanbulText(std::int64_t instant) {
  const CivilTime time = civilTime(instant, istanbulZone());
  char text[32];
  // minuteOfDay counts from midnight: 990 prints as 16:30.
  std::snprintf(text, sizeof text, " %02d:%02d TSİ", time.minuteOfDay / 60, time.minuteOfDay % 60);
  return dottedText(time.date) + text;
}

}  // namespace

std::string staleNote(const Freshness& freshness) {
  if (!freshness.newerPublished) return {};
  return "(güncel değil: " + dottedText(freshness.latest) + " bülteni yayımlandı)";
}

std::string bulletinLabel(const StoredBulletin& stored) {
  const std::string day = stored.day ? dottedText(*stored.day) : "tarihsiz sayfa";
  return stored.number.empty() ? day : "Bülten " + stored.number + " · " + day;
}

// The number comes from the bulletin stored in the folder, the freshness from the page date of the
// rates passed in. Rates from another source than the bank give an empty line.
std::string bulletinStatusLine(const std::filesystem::path& folder, const RateSet& rates, std::int64_t now) {
  if (rates.source != RateSource::TCMB) return {};
  const std::string number = readStoredBulletin(folder).number;
  const std::string note = staleNote(rateFreshness(pageDateDay(rates.pageDate), now, readUpdateTry(folder)));
  if (number.empty()) return note;
  return note.empty() ? "Bülten " + number : "Bülten " + number + " " + note;
}

IfStaleDecision decideIfStale(const std::filesystem::path& folder, std::int64_t now) {
  IfStaleDecision decision;
  decision.now = now;
  decision.stored = readStoredBulletin(folder);
  decision.freshness = rateFreshness(decision.stored.day, now, readUpdateTry(folder));
  return decision;
}

// Suits a decision that calls for no request now, as both wordings announce nextCheck as the next
// try.
std::string ratesCurrentLine(const IfStaleDecision& decision) {
  const Freshness& f = decision.freshness;
  const std::string next = "sıradaki deneme " + istanbulText(f.nextCheck) + "'de.";
  if (f.newerPublished)  // quiet after a failed try
    return "Kurlar güncel değil (" + bulletinLabel(decision.stored) + "): " + dottedText(f.latest) +
           " bülteni yayımlandı, son deneme başarısız oldu; " + next;
  return "Kurlar güncel (" + bulletinLabel(decision.stored) + "); " + next;
}

std::string recordIfStaleTry(const std::filesystem::path& folder, const IfStaleDecision& decision,
                             bool failed, const std::string& newPageDate) {
  const Date awaited = decision.freshness.latest;
  // A failed run has no installed day, so it can never count as having reached the awaited
  // bulletin.
  const std::optional<Date> installed = failed ? std::nullopt : pageDateDay(newPageDate);
  // With 28.09.2026 awaited, a page of that day or later ends here and writes no try; a page of
  // 25.09.2026 is recorded as NothingNewer.
  const bool reached = installed && *installed >= awaited;
  if (reached) return {};
  // A try file that cannot be written costs one more request on the next run, no more.
  writeUpdateTry(folder, {awaited, decision.now, failed ? TryOutcome::Failed : TryOutcome::NothingNewer});
  // The sentence is only for a page no newer than the stored one. A page newer than that but older
  // than the awaited day is recorded without a message, as is a failed run.
  const bool nothingNewer = !failed && installed && decision.stored.day && *installed <= *decision.stored.day;
  if (!nothingNewer) return {};
  return "Yeni bülten yok: " + dottedText(awaited) + " bülteni henüz yayımlanmadı, son bülten " +
         bulletinLabel(decision.stored) + "; " + istanbulText(decision.now + kQuietAfterTrySeconds) +
         "'den önce yeniden sorulmayacak.";
}

}  // namespace zelvo
