#pragma once
// Whether today's bulletin may replace the stored rates. The address of today's
// bulletin is trusted for the day only as far as the answer's own Tarih goes: a stale
// proxy or a careless mirror can serve a bulletin of 2020 (or one dated 31.12.2099)
// there, and replacing the stored rates with it would roll them back. So a bulletin
// fetched without a day asked for must be no older than the bulletin the stored page
// came from, and not dated after tomorrow in Istanbul, where the bank publishes (a
// machine's clock a few hours off, or ahead of the bank's own midnight, still lets
// today's bulletin in). A bulletin asked for by its day (`--date`) is checked against
// that day instead (update/update_answer.h) and not here.

#include <filesystem>
#include <optional>

#include "rates/message_sink.h"
#include "time/date.h"
#include "update/update_answer.h"

namespace zelvo {

// The day of the bulletin the stored page (kur.raw in `folder`) came from, as its
// announcement line gives it; nothing when there is no readable page or date.
std::optional<Date> storedPageDay(const std::filesystem::path& folder);

// The message why a bulletin of `bulletinDay` may not replace a stored page of
// `storedDay` on `istanbulToday`; nothing when it may. A stored day after tomorrow is
// no bound (it can only have come from a bulletin that is refused now).
std::optional<Message> outOfDateBulletin(const UpdateTarget& target, const Date& bulletinDay,
                                         const std::optional<Date>& storedDay, const Date& istanbulToday);

}  // namespace zelvo
