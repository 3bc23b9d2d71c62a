#include "history/cache_digest.h"

#include <algorithm>
#include <charconv>

#include "history/content_hash.h"
#include "rates/file_io.h"
#include "rates/words.h"

namespace zelvo::history {
namespace {

constexpr std::string_view kFirstLine = "zelvo-ozet 3";
constexpr int kHeaderWords = 3;  // file day, file size, bulletin date
constexpr int kWordsPerCurrency = 5;
constexpr int kFixedWords = kHeaderWords + kCurrencyCount * kWordsPerCurrency;
constexpr int kLineWords = kFixedWords + 1;  // + check, when the bulletin has no further currency
constexpr int kWordsPerFurther = 1 + kWordsPerCurrency;  // code, unit, four values

// Whether a line of `count` words has the 18 blocks, whole further blocks and the check.
bool wholeLine(int count) { return count >= kLineWords && (count - kLineWords) % kWordsPerFurther == 0; }
constexpr std::size_t kCheckDigits = 16;

std::optional<Date> compactDate(std::string_view word) {
  if (word.size() != 8) return std::nullopt;
  int fields[3] = {0, 0, 0};
  const int widths[3] = {4, 2, 2};
  std::size_t at = 0;
  for (int f = 0; f < 3; ++f)
    for (int i = 0; i < widths[f]; ++i, ++at) {
      if (word[at] < '0' || word[at] > '9') return std::nullopt;
      fields[f] = fields[f] * 10 + (word[at] - '0');
    }
  if (!isCalendarDate(fields[0], fields[1], fields[2])) return std::nullopt;
  return Date{fields[0], fields[1], fields[2]};
}

// The bulletin field that a rate kind reads: 1 ForexBuying .. 4 BanknoteSelling.
int fieldOfKind(RateType kind) {
  switch (kind) {
    case RateType::Alis: return 1;
    case RateType::Satis: return 2;
    case RateType::EfektifAlis: return 3;
    case RateType::EfektifSatis: return 4;
  }
  return 0;
}

constexpr Currency kFirstBanknoteOnly = 12;  // BGL..ILS publish banknote rates only

// Whether the update takes currency c's texts (unit, then the four values): it asks the
// update's own row check (update/bulletin.h) about a bulletin holding just those.
bool updateTakes(Currency c, const BulletinTexts& texts) {
  Bulletin probe;
  probe.currencies.push_back({currencyInfo(c).code, {}, texts[0], texts[1], texts[2], texts[3], texts[4]});
  return bulletinRow(probe, c).has_value();
}

// A currency's texts as digest words: "-" for an empty text, "?" for one the update
// refuses (every value when it refuses the unit). The forex values of the banknote-only
// currencies are never read and not kept.
BulletinTexts digestWords(Currency c, const BulletinTexts& texts) {
  BulletinTexts words = texts;
  if (c >= kFirstBanknoteOnly) words[1] = words[2] = "";
  if (!updateTakes(c, words)) {  // else (the usual case) one question covers them all
    const bool unitTaken = updateTakes(c, {words[0], "1", "1", "1", "1"});
    for (std::size_t i = 1; i < words.size(); ++i) {
      BulletinTexts one{words[0], words[i], words[i], words[i], words[i]};
      if (!words[i].empty() && !(unitTaken && updateTakes(c, one))) words[i] = "?";
    }
    if (!words[0].empty() && !unitTaken) words[0] = "?";
  }
  for (std::string& word : words)
    if (word.empty()) word = "-";
  return words;
}

// A further currency's texts as digest words, as digestWords does for the 18: the
// update's own check of further currencies (update/bulletin.h) decides what is refused.
BulletinTexts furtherWords(const FurtherTexts& further) {
  BulletinTexts words = further.texts;
  Bulletin probe;
  probe.currencies.push_back({further.code, {}, words[0], words[1], words[2], words[3], words[4]});
  const std::vector<FurtherCurrency> taken = furtherCurrencies(probe);
  if (taken.size() == 1) {
    if (!words[0].empty() && taken[0].unit.empty()) words[0] = "?";
    for (std::size_t i = 1; i < words.size(); ++i)
      if (!words[i].empty() && (words[0] == "?" || taken[0].values[i - 1].empty())) words[i] = "?";
  }
  for (std::string& word : words)
    if (word.empty()) word = "-";
  return words;
}

std::string hex16(std::uint64_t value) {
  std::string text(kCheckDigits, '0');
  for (std::size_t i = kCheckDigits; i-- > 0; value >>= 4) text[i] = "0123456789abcdef"[value & 0xF];
  return text;
}

}  // namespace

DigestedBulletin digestOf(const Bulletin& bulletin) {
  DigestedBulletin digest;
  digest.bulletinDate = bulletin.date;
  std::array<bool, kCurrencyCount> found{};
  for (const BulletinCurrency& entry : bulletin.currencies) {
    Currency c = currencyByCode(entry.code);
    if (c < 0 && entry.code == "FYP") c = currencyByCode("SYP");
    if (c < 0 || found[static_cast<std::size_t>(c)]) continue;
    found[static_cast<std::size_t>(c)] = true;
    digest.currencies[static_cast<std::size_t>(c)] = {entry.unit, entry.forexBuying, entry.forexSelling,
                                                      entry.banknoteBuying, entry.banknoteSelling};
  }
  for (const FurtherCurrency& further : furtherCurrencies(bulletin))
    for (const BulletinCurrency& entry : bulletin.currencies)
      if (entry.code == further.code) {
        digest.further.push_back({entry.code, {entry.unit, entry.forexBuying, entry.forexSelling,
                                               entry.banknoteBuying, entry.banknoteSelling}});
        break;
      }
  return digest;
}

FileKey fileKey(std::string_view bytes) { return {bytes.size(), contentHash(bytes)}; }

std::string digestLine(const Date& fileDay, const FileKey& key, const DigestedBulletin& bulletin) {
  std::string line = compactText(fileDay);
  line += ' ' + std::to_string(key.size) + ' ' + compactText(bulletin.bulletinDate);
  for (Currency c = 0; c < kCurrencyCount; ++c)
    for (const std::string& word : digestWords(c, bulletin.currencies[static_cast<std::size_t>(c)]))
      line += ' ' + word;
  for (const FurtherTexts& further : bulletin.further) {
    // Only a code of three capitals can stand as a block's first word (furtherCurrencies
    // gives no other); a stand-in digester's other code is left out.
    if (further.code.size() != 3 || currencyByCode(further.code) >= 0) continue;
    if (!std::all_of(further.code.begin(), further.code.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; }))
      continue;
    line += ' ' + further.code;
    for (const std::string& word : furtherWords(further)) line += ' ' + word;
  }
  return line + ' ' + hex16(contentHash(line, key.checksum));
}

std::optional<DigestValue> digestValue(std::string_view line, Currency currency, RateType kind) {
  if (currency < 0 || currency >= kCurrencyCount || valuePosition(currency, kind) < 0)
    return std::nullopt;
  const int unitWord = kHeaderWords + currency * kWordsPerCurrency;
  const int valueWord = unitWord + fieldOfKind(kind);
  WordCursor words(line);
  DigestValue result;
  int index = 0;
  for (std::optional<std::string_view> word = words.next(); word; word = words.next(), ++index) {
    if (index == 2) {
      const std::optional<Date> date = compactDate(*word);
      if (!date) return std::nullopt;
      result.bulletinDate = *date;
    } else if (index == unitWord || index == valueWord) {
      (index == unitWord ? result.unit : result.value) = *word == "-" ? "" : std::string(*word);
    }
  }
  if (!wholeLine(index)) return std::nullopt;
  return result;
}

std::optional<DigestValue> digestValue(std::string_view line, std::string_view code, RateType kind) {
  const Currency currency = currencyByCode(code);
  if (currency >= 0) return digestValue(line, currency, kind);
  WordCursor words(line);
  DigestValue result;
  int index = 0;
  int blockStart = -1;  // the word number of the code's block
  for (std::optional<std::string_view> word = words.next(); word; word = words.next(), ++index) {
    if (index == 2) {
      const std::optional<Date> date = compactDate(*word);
      if (!date) return std::nullopt;
      result.bulletinDate = *date;
    } else if (index >= kFixedWords && blockStart < 0 && (index - kFixedWords) % kWordsPerFurther == 0 &&
               *word == code) {
      blockStart = index;
    } else if (blockStart >= 0 && (index == blockStart + 1 || index == blockStart + 1 + fieldOfKind(kind))) {
      (index == blockStart + 1 ? result.unit : result.value) = *word == "-" ? "" : std::string(*word);
    }
  }
  // The check word itself can never match a code: it has 16 characters.
  if (!wholeLine(index) || blockStart < 0) return std::nullopt;
  return result;
}

std::vector<std::string> digestFurtherCodes(std::string_view line) {
  std::vector<std::string> codes;
  WordCursor words(line);
  int index = 0;
  for (std::optional<std::string_view> word = words.next(); word; word = words.next(), ++index)
    if (index >= kFixedWords && (index - kFixedWords) % kWordsPerFurther == 0) codes.emplace_back(*word);
  if (!wholeLine(index)) return {};
  codes.pop_back();  // the check
  return codes;
}

std::optional<Date> digestBulletinDate(std::string_view line) {
  WordCursor words(line);
  words.next();
  words.next();
  const std::optional<std::string_view> date = words.next();
  return date ? compactDate(*date) : std::nullopt;
}

std::filesystem::path digestFile(const std::filesystem::path& yearFolder) {
  return yearFolder / "özet.txt";
}

YearDigest YearDigest::read(const std::filesystem::path& yearFolder) {
  YearDigest digest;
  const FileContent content = readTextFile(digestFile(yearFolder), std::size_t{16} << 20);
  if (content.status != ReadStatus::Read) return digest;
  std::string_view rest = content.bytes;
  bool first = true;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (first) {
      if (line != kFirstLine) return digest;  // an earlier form: every line is stale
      first = false;
    } else if (const std::optional<Date> day = compactDate(line.substr(0, 8))) {
      digest.lines_[dayNumber(*day)] = std::string(line);
    }
  }
  return digest;
}

const std::string* YearDigest::find(const Date& fileDay, const FileKey& key) const {
  const auto found = lines_.find(dayNumber(fileDay));
  if (found == lines_.end()) return nullptr;
  const std::string_view line = found->second;
  if (line.size() < kCheckDigits + 1 || line[line.size() - kCheckDigits - 1] != ' ') return nullptr;
  const std::string_view body = line.substr(0, line.size() - kCheckDigits - 1);
  if (line.substr(body.size() + 1) != hex16(contentHash(body, key.checksum))) return nullptr;
  return &found->second;
}

void YearDigest::put(const Date& fileDay, std::string line) {
  lines_[dayNumber(fileDay)] = std::move(line);
  changed_ = true;
}

bool YearDigest::write(const std::filesystem::path& yearFolder) const {
  std::string bytes(kFirstLine);
  bytes += '\n';
  for (const auto& entry : lines_) bytes += entry.second + '\n';
  // Every line is checked against its bulletin's bytes when read, so a digest lost in a
  // crash is only made again.
  return writeFileAtomically(digestFile(yearFolder), bytes, Durability::CacheOnly).written;
}

}  // namespace zelvo::history
