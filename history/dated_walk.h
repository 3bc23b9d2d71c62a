#pragma once
// The rates of a chosen day: which cached bulletin stands for it, walking back over the
// days the bank published none (weekends, holidays) to the most recent bulletin before
// it, at most kMaxWalkBackDays days back. The walk reads the cache's marks only; it
// never fetches and never writes. Texts are Turkish, UTF-8.

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "history/bulletin_cache.h"
#include "time/date.h"

namespace zelvo::history {

// The first day of the bank's dated bulletins: no day before it can be asked for, and
// no walk goes further back.
inline constexpr Date kFirstBulletinDay{1996, 1, 2};
inline constexpr int kMaxWalkBackDays = 10;

// Why `day` cannot be asked for, or empty: a day after `today`, or one before the
// bank's first bulletin.
std::string datedDayProblem(const Date& day, const Date& today);

// "27.09.2026 için bülten yok; 25.09.2026 bülteni kullanıldı."
std::string walkedBackNote(const Date& asked, const Date& used);

// "Not: 28.09.2026 için bülten yok sayıldı (T.C.M.B bir kez 404 verdi); sonraki bir gün
// yeniden sorulacak.": the days of a walk whose mark is provisional (newest first).
std::string provisionalNote(const std::vector<Date>& days);

// "25.09.2026 bülteni" (and "(Bülten 2026/182)" when the number is known): how the
// window and the messages name the bulletin of a day.
std::string bulletinName(const Date& day, const std::string& number);

struct WalkStep {
  enum class Kind {
    Read,       // `day`'s bulletin is cached: read it
    Fetch,      // nothing is known of `day`: ask the bank
    NoneFound,  // every day of the walk has no bulletin; `failure` says so
  };
  Kind kind = Kind::NoneFound;
  Date day;
  std::string failure;
  std::vector<Date> forNow;  // the days passed over on a provisional mark, newest first
};

// The next step of the walk from `asked` back. `knownEmpty` holds the days found
// without a bulletin by this walk beyond the cache's marks (a 404 for today, which is
// never marked); `unknown` the days whose cached file is to be taken as not there (one
// that could not be read, to be fetched anew). A provisional mark (one 404 of a weekday)
// is passed over as no bulletin, unless `askMarksAgainOn` (today, for a walk that may
// fetch) finds it due again (BulletinCache::markDueAgain): then the day is fetched.
WalkStep nextWalkStep(const BulletinCache& cache, const Date& asked, const std::set<Date>& knownEmpty,
                      const std::set<Date>& unknown = {}, std::optional<Date> askMarksAgainOn = std::nullopt);

}  // namespace zelvo::history
