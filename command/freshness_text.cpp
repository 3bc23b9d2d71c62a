#include "command/freshness_text.h"

#include <chrono>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace zelvo {
namespace {

// "28.09.2026 16:30 TSİ": an instant on the bank's clock.
std::string istanbulText(std::int64_t instant) {
  const CivilTime time = civilTime(instant, istanbulZone());
  char text[32];
  std::snprintf(text, sizeof text, " %02d:%02d TSİ", time.minuteOfDay / 60, time.minuteOfDay % 60);
  return dottedDate(time.date) + text;
}

}  // namespace

std::int64_t commandLineNow() {
  if (const char* test = std::getenv("ZELVO_TEST_NOW"); test != nullptr && *test != '\0') {
    const std::string_view text(test);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error == std::errc() && end == text.data() + text.size()) return seconds;
  }
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string staleNote(const Freshness& freshness) {
  if (!freshness.newerPublished) return {};
  return "(güncel değil: " + dottedDate(freshness.latest) + " bülteni yayımlandı)";
}

std::string bulletinLabel(const StoredBulletin& stored) {
  const std::string day = stored.day ? dottedDate(*stored.day) : "tarihsiz sayfa";
  return stored.number.empty() ? day : "Bülten " + stored.number + " · " + day;
}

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

std::string ratesCurrentLine(const IfStaleDecision& decision) {
  const Freshness& f = decision.freshness;
  const std::string next = "sıradaki deneme " + istanbulText(f.nextCheck) + "'de.";
  if (f.newerPublished)  // quiet after a failed try
    return "Kurlar güncel değil (" + bulletinLabel(decision.stored) + "): " + dottedDate(f.latest) +
           " bülteni yayımlandı, son deneme başarısız oldu; " + next;
  return "Kurlar güncel (" + bulletinLabel(decision.stored) + "); " + next;
}

std::string recordIfStaleTry(const std::filesystem::path& folder, const IfStaleDecision& decision,
                             bool failed, const std::string& newPageDate) {
  const CalendarDate awaited = decision.freshness.latest;
  const std::optional<CalendarDate> installed = failed ? std::nullopt : pageDateDay(newPageDate);
  const bool reached = installed && daysSinceEpoch(*installed) >= daysSinceEpoch(awaited);
  if (reached) return {};
  // A try file that cannot be written costs one more request on the next run, no more.
  writeUpdateTry(folder, {awaited, decision.now, failed ? TryOutcome::Failed : TryOutcome::NothingNewer});
  const bool nothingNewer = !failed && installed && decision.stored.day &&
                            daysSinceEpoch(*installed) <= daysSinceEpoch(*decision.stored.day);
  if (!nothingNewer) return {};
  return "Yeni bülten yok: " + dottedDate(awaited) + " bülteni henüz yayımlanmadı, son bülten " +
         bulletinLabel(decision.stored) + "; " + istanbulText(decision.now + kQuietAfterTrySeconds) +
         "'den önce yeniden sorulmayacak.";
}

}  // namespace zelvo
