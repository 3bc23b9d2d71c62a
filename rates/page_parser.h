#pragma once
// Reader of the central bank's daily rates page as stored in kur.raw. It does not
// understand HTML: it finds each currency's row by one keyword among the page's
// whitespace-separated words, and takes the bulletin date and time from two lines at
// fixed character positions. Anything before the page (HTTP headers, a "Trying" line)
// is ignored.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo {

struct PageReport {
  // Currencies whose row is missing, too short, or holds a unit or value that is not a
  // number of the page's form ("1,497,192"; digits, "," separators, at most one ".")
  // or does not fit its field. Such a currency is left with empty unit and values;
  // it is never filled from other words of the page.
  std::vector<Currency> unreadable;
  // Currencies without a row that the page itself lists as not published by its
  // source (a page converted from the bank's XML bulletin, which no longer carries six
  // of them). Also left empty, but the page is not at fault.
  std::vector<Currency> notPublished;
  bool complete() const { return unreadable.empty(); }
};

// The marker line by which a page lists the currencies its source did not publish:
// "<!-- Bültende olmayan kurlar: BGL IRR ROL SYP JOD ILS -->" and LF (code page 1254).
// A currency named there that has no readable row counts as not published.
std::string notPublishedMarkerLine(const std::vector<Currency>& currencies);

// Fills target's values and units from the page text.
PageReport parsePageRates(std::string_view page, RateSet& target);

// Sets timeText and pageDate from every line that begins with "<HR>" (the last one
// wins), and dateText from the first line that begins with "<H3>". Texts that the page
// does not carry keep their previous content.
void parsePageDates(std::string_view page, RateSet& target);

// The unit step of the rates reader on its own: each currency's unit is the word before
// its keyword (two words before "ARABİSTAN" and "İSRAİL"). With `rumenRule`, the word
// before "RUMEN" is taken only if it begins with "1", else the one before it. A currency
// whose unit cannot be read gets an empty unit and is listed in the report; one whose
// unit is the rate-file word "-" (no rate, rates/no_rate.h) gets an empty unit too but
// is not listed. A page itself never writes "-": its reader takes only numbers.
PageReport parseUnitsByKeyword(std::string_view text, RateSet& target, bool rumenRule);

// Whether a word has the form of a rate or unit on the page: digits with "," thousands
// separators and at most one ".", beginning and ending with a digit.
bool isPageNumber(std::string_view word);

// The bulletin number ("2026/182") of a page converted from the bank's XML bulletin,
// from its line "        BÜLTEN NO: 2026/182      <B>" (update/bulletin.h); empty when
// the page has no such line or the line holds anything but digits and "/".
std::string parseBulletinNumber(std::string_view page);

enum class LoadStatus { Loaded, CannotOpen };

struct LoadResult {
  LoadStatus status = LoadStatus::CannotOpen;
  PageReport report;
  // CannotOpen: what to tell the user, naming the file and the reason ("kur.raw
  // okunamıyor: erişim izni yok.", caption "Hata", error icon).
  Message problem;
};

// Reads the stored page at `pagePath` into target's values and units and, from the same
// bytes, its dates (as parsePageDates) and its bulletin number (as parseBulletinNumber,
// empty for a page without one), then writes the rate file at `rateFilePath`
// from target. Nothing changes when the page is missing or
// cannot be read (a folder, a FIFO, no permission, over the size cap); the result's
// `problem` says which, and the caller shows it.
LoadResult loadPage(const std::filesystem::path& pagePath,
                    const std::filesystem::path& rateFilePath, RateSet& target);

// parsePageDates on the stored page; returns false (and changes nothing) when it cannot
// be opened.
bool readPageDates(const std::filesystem::path& pagePath, RateSet& target);

}  // namespace zelvo
