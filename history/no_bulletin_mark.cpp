/*
 * Reads and writes the text of a day's mark and applies the rules that make it provisional, due or
 * final. Nothing here touches a file or the clock: callers pass the text and today's date in, and
 * markAfterNotFound returns the new mark as a value.
 */
#include "history/no_bulletin_mark.h"

#include "rates/ascii.h"

namespace zelvo::history {
namespace {

constexpr std::string_view kFirst = "ilk ";
constexpr std::string_view kFinal = "kesin ";

// Relies on weekdayIndex counting from Monday as 0.
bool isWeekend(const Date& day) { return weekdayIndex(day) >= 5; }

}  // namespace

NoBulletinMark parseNoBulletinMark(std::string_view text) {
  NoBulletinMark mark;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = ascii::trim(text.substr(0, end));
    // Without a newline the rest is emptied, which ends the loop. Lines with neither prefix are
    // skipped.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (line.starts_with(kFirst)) mark.first = parseIsoDate(ascii::trim(line.substr(kFirst.size())));
    else if (line.starts_with(kFinal)) mark.final = parseIsoDate(ascii::trim(line.substr(kFinal.size())));
  }
  return mark;
}

std::string noBulletinMarkText(const NoBulletinMark& mark) {
  std::string text;
  if (mark.first) text += std::string(kFirst) + isoText(*mark.first) + '\n';
  if (mark.final) text += std::string(kFinal) + isoText(*mark.final) + '\n';
  return text;
}

bool markIsFinal(const Date& day, const NoBulletinMark& mark) { return isWeekend(day) || mark.final.has_value(); }

bool markDue(const Date& day, const NoBulletinMark& mark, const Date& today) {
  return !markIsFinal(day, mark) && (!mark.first || *mark.first < today);
}

NoBulletinMark markAfterNotFound(const Date& day, const std::optional<NoBulletinMark>& before, const Date& today) {
  if (!before) return isWeekend(day) ? NoBulletinMark{today, today} : NoBulletinMark{today, std::nullopt};
  // A weekend mark without a final date gets today's; one that has it stays unchanged.
  if (markIsFinal(day, *before)) return before->final ? *before : NoBulletinMark{before->first, today};
  // A 404 on the day of the first one proves nothing more.
  if (!markDue(day, *before, today)) return *before;
  // First 404 on the 21st, this one on the 23rd: final becomes the 23rd.
  return {before->first, today};
}

}  // namespace zelvo::history
