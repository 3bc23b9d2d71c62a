#include "history/cache_digest.h"

#include <charconv>
#include <system_error>

#include "rates/file_io.h"
#include "rates/words.h"

namespace zelvo::history {
namespace {

constexpr int kHeaderWords = 4;
constexpr int kWordsPerCurrency = 5;
constexpr int kLineWords = kHeaderWords + kCurrencyCount * kWordsPerCurrency;

// A text as one digest word.
std::string digestWord(std::string_view text) {
  if (text.empty()) return "-";
  for (char c : text)
    if ((c < '0' || c > '9') && c != ',' && c != '.') return "?";
  return std::string(text);
}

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
  if (!isValidDate(fields[0], fields[1], fields[2])) return std::nullopt;
  return Date{fields[0], fields[1], fields[2]};
}

template <typename Number>
std::optional<Number> number(std::string_view word) {
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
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

}  // namespace

DigestedBulletin digestOf(const Bulletin& bulletin) {
  DigestedBulletin digest;
  digest.bulletinDate = {bulletin.year, bulletin.month, bulletin.day};
  std::array<bool, kCurrencyCount> found{};
  for (const BulletinCurrency& entry : bulletin.currencies) {
    Currency c = currencyByCode(entry.code);
    if (c < 0 && entry.code == "FYP") c = currencyByCode("SYP");
    if (c < 0 || found[static_cast<std::size_t>(c)]) continue;
    found[static_cast<std::size_t>(c)] = true;
    digest.currencies[static_cast<std::size_t>(c)] = {entry.unit, entry.forexBuying, entry.forexSelling,
                                                      entry.banknoteBuying, entry.banknoteSelling};
  }
  return digest;
}

std::optional<FileStamp> fileStamp(const std::filesystem::path& file) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) return std::nullopt;
  const auto modified = std::filesystem::last_write_time(file, error);
  if (error) return std::nullopt;
  return FileStamp{size, static_cast<std::int64_t>(
                             std::chrono::duration_cast<std::chrono::nanoseconds>(
                                 modified.time_since_epoch()).count())};
}

std::string digestLine(const Date& fileDay, const FileStamp& stamp, const DigestedBulletin& bulletin) {
  std::string line = compactText(fileDay);
  line += ' ' + std::to_string(stamp.size) + ' ' + std::to_string(stamp.modified) + ' ' +
          compactText(bulletin.bulletinDate);
  for (const BulletinTexts& texts : bulletin.currencies)
    for (const std::string& text : texts) line += ' ' + digestWord(text);
  return line;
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
    if (index == 3) {
      const std::optional<Date> date = compactDate(*word);
      if (!date) return std::nullopt;
      result.bulletinDate = *date;
    } else if (index == unitWord || index == valueWord) {
      (index == unitWord ? result.unit : result.value) = *word == "-" ? "" : std::string(*word);
    }
  }
  if (index != kLineWords) return std::nullopt;
  return result;
}

std::filesystem::path digestFile(const std::filesystem::path& yearFolder) {
  return yearFolder / "özet.txt";
}

YearDigest YearDigest::read(const std::filesystem::path& yearFolder) {
  YearDigest digest;
  const FileContent content = readTextFile(digestFile(yearFolder), std::size_t{16} << 20);
  if (content.status != ReadStatus::Read) return digest;
  std::string_view rest = content.bytes;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (const std::optional<Date> day = compactDate(line.substr(0, 8)))
      digest.lines_[dayNumber(*day)] = std::string(line);
  }
  return digest;
}

const std::string* YearDigest::find(const Date& fileDay, const FileStamp& stamp) const {
  const auto found = lines_.find(dayNumber(fileDay));
  if (found == lines_.end()) return nullptr;
  WordCursor words(found->second);
  words.next();
  const std::optional<std::string_view> size = words.next();
  const std::optional<std::string_view> modified = words.next();
  if (!size || !modified || number<std::uintmax_t>(*size) != stamp.size ||
      number<std::int64_t>(*modified) != stamp.modified)
    return nullptr;
  return &found->second;
}

void YearDigest::put(const Date& fileDay, std::string line) {
  lines_[dayNumber(fileDay)] = std::move(line);
  changed_ = true;
}

bool YearDigest::write(const std::filesystem::path& yearFolder) const {
  std::string bytes;
  for (const auto& entry : lines_) bytes += entry.second + '\n';
  return writeFileAtomically(digestFile(yearFolder), bytes);
}

}  // namespace zelvo::history
