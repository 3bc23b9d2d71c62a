#pragma once
// A digest of the cached bulletins, one file per year folder ("Geçmiş/2026/özet.txt"),
// so that a ten-year series is read from ten small files instead of 2,500 XML
// documents. It is derived data: the bulletins stay the record, and a digest line
// counts only while the bytes of the bulletin file are those it was made from, whatever
// the file's size and times say (a copy with its times kept is read again). A missing,
// unreadable or damaged digest (or line), and one written by an earlier Zelvo (keyed on
// size and modification time only), is made again from the bulletins; losing it loses
// nothing.
//
// The file opens with the line "zelvo-ozet 3". Then one line per bulletin, words
// separated by blanks: the file's day (20260928), the file's size, the bulletin's own
// date (its Tarih, 20260928), then for each of the 18 currencies in their fixed order
// its unit and its ForexBuying, ForexSelling, BanknoteBuying and BanknoteSelling as the
// bulletin writes them, "-" for a value it leaves empty or lacks, "?" for one the
// update would refuse; then one block of six words per further currency of the bulletin
// (update/bulletin.h: furtherCurrencies), in bulletin order: its code, then its unit and
// four values as for the 18 ("RUB 1 0.57614 0.58653 - -"); last the line's check, 16
// hexadecimal digits: the checksum (history/content_hash.h) of the line's other words,
// started from the checksum of the file's bytes. A line edited by hand, or standing
// beside other bytes, is not used. Digests of the form "zelvo-ozet 2" (the 18 only) are
// made again like any stale digest.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "time/date.h"
#include "rates/rate_set.h"
#include "update/bulletin.h"

namespace zelvo::history {

// One currency's texts in a bulletin: unit, then ForexBuying, ForexSelling,
// BanknoteBuying, BanknoteSelling. Empty: the bulletin has no such text.
using BulletinTexts = std::array<std::string, 5>;

// A currency of the bulletin beyond the 18 and its texts.
struct FurtherTexts {
  std::string code;  // "RUB", "DEM"
  BulletinTexts texts;
};

struct DigestedBulletin {
  Date bulletinDate;
  std::array<BulletinTexts, kCurrencyCount> currencies;  // in Currency order
  std::vector<FurtherTexts> further;                     // in bulletin order
};

// Our 18 currencies' texts in a bulletin: each from the bulletin's currency of the same
// code (the first when a code repeats; the Syrian pound also from "FYP", its code in
// older bulletins), never from a successor with another unit of account (BGN, RON).
// A value the bulletin leaves empty stays empty here and becomes a gap in the series;
// the other values of the currency are kept. The update's rules apply to each value
// and unit (update/bulletin.h): a value in the bank's form, not zero, of at most 14
// characters once grouped in thousands; a unit that is a whole number from 1, of at
// most 15 digits. A text they refuse becomes "?", a gap in the series; a unit they
// refuse makes gaps of all the currency's values. The further currencies are those
// furtherCurrencies(bulletin) gives, with the texts of their first entry, under the
// same rules.
DigestedBulletin digestOf(const Bulletin& bulletin);

// Identifies the bytes of the bulletin file a line was made from.
struct FileKey {
  std::uintmax_t size = 0;
  std::uint64_t checksum = 0;  // contentHash of the bytes
  bool operator==(const FileKey&) const = default;
};
FileKey fileKey(std::string_view bytes);

std::string digestLine(const Date& fileDay, const FileKey& key, const DigestedBulletin& bulletin);

// The bulletin date and the unit and value of one currency and kind in a digest line
// (raw texts, "" for "-"), or nothing when the line is damaged or the currency does not
// publish that kind. The line's check is not looked at: YearDigest::find does that.
struct DigestValue {
  Date bulletinDate;
  std::string unit;
  std::string value;
};
std::optional<DigestValue> digestValue(std::string_view line, Currency currency, RateType kind);
// The same for any code: one of the 18 as above, else a further currency's block;
// nothing also when the line has no block of that code.
std::optional<DigestValue> digestValue(std::string_view line, std::string_view code, RateType kind);

// The codes of the further currencies of a digest line, in line order; empty when the
// line is damaged.
std::vector<std::string> digestFurtherCodes(std::string_view line);

// The bulletin date of a digest line (its third word), or nothing when it has none.
std::optional<Date> digestBulletinDate(std::string_view line);

class YearDigest {
 public:
  // The digest of a year folder; empty when the file is missing, unreadable or of
  // another form (an earlier Zelvo's).
  static YearDigest read(const std::filesystem::path& yearFolder);

  // The line for the file of `fileDay`, when it was made from these bytes and its
  // check holds. Safe to call from several threads at once.
  const std::string* find(const Date& fileDay, const FileKey& key) const;
  void put(const Date& fileDay, std::string line);
  bool changed() const { return changed_; }
  // Every line, in day order, whether its check holds or not.
  const std::map<int, std::string>& lines() const { return lines_; }

  // Writes the digest atomically into the year folder (its first line, then the
  // bulletins' lines in day order).
  bool write(const std::filesystem::path& yearFolder) const;

 private:
  std::map<int, std::string> lines_;  // by day number of the file's day
  bool changed_ = false;
};

// "özet.txt" in UTF-8.
std::filesystem::path digestFile(const std::filesystem::path& yearFolder);

}  // namespace zelvo::history
