#include "update/bulletin.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "calc/thousands.h"
#include "rates/ascii.h"
#include "rates/cp1254.h"
#include "rates/page_parser.h"

namespace zelvo {
namespace {

constexpr Currency kRumen = 14;  // ROL
constexpr Currency kSyrianPound = 15;
constexpr int kFirstBanknoteOnly = 12;  // BGL..ILS publish banknote rates only

// Where the classic page ends its values (columns counted from 1).
constexpr std::array<int, 4> kFourValueColumns = {48, 61, 77, 90};
constexpr std::array<int, 2> kTwoValueColumns = {77, 90};

constexpr std::array<const char*, 12> kMonthsUtf8 = {
    "OCAK", "ŞUBAT", "MART", "NİSAN", "MAYIS", "HAZİRAN",
    "TEMMUZ", "AĞUSTOS", "EYLÜL", "EKİM", "KASIM", "ARALIK"};

// The classic page's lines around the rows, in UTF-8 (every letter one byte in code
// page 1254, so the fixed positions hold there too).
constexpr const char* kPageHeadUtf8 =
    "<HTML>\n"
    "<BODY>\n"
    "<META HTTP-EQUIV=Content-Type  CONTENT=text/html;charset=windows-1254>\n";
constexpr const char* kTitleTailUtf8 = " GÜNÜ SAAT 15:30'DA BELİRLENEN GÖSTERGE NİTELİĞİNDEKİ</H3>\n"
                                       "<H3>    TÜRKİYE CUMHURİYET MERKEZ BANKASI KURLARI</H3>\n";
constexpr const char* kColumnHeadingsUtf8 =
    "                                            DÖVİZ        DÖVİZ         EFEKTİF      EFEKTİF\n"
    "DÖVİZİN CİNSİ                                ALIŞ        SATIŞ            ALIŞ        SATIŞ</B>\n"
    "<I>CURRENCY                              EXCHANGE RATES             EXC.RATES ON BANKNOTES\n"
    "                                           Buying      Selling          Buying      Selling</I>\n";
constexpr const char* kPageTail = "</PRE>\n</BODY>\n</HTML>\n";

using ascii::allDigits;
using ascii::isDigit;

bool isZero(std::string_view number) {
  return std::all_of(number.begin(), number.end(), [](char c) { return c == '0' || c == '.'; });
}

// The bank's form: digits with at most one "." between digits ("1.4810", "1497192").
bool isBankNumber(std::string_view text) {
  const std::size_t point = text.find('.');
  if (point == std::string_view::npos) return allDigits(text);
  return allDigits(text.substr(0, point)) && allDigits(text.substr(point + 1));
}

std::optional<std::string> pageValue(std::string_view bulletinValue) {
  if (!isBankNumber(bulletinValue) || isZero(bulletinValue)) return std::nullopt;
  std::string value = calc::groupThousands(bulletinValue);
  if (value.size() > kValueField) return std::nullopt;
  return value;
}

bool codeGivesCurrency(std::string_view code, Currency c) {
  return code == currencyInfo(c).code || (c == kSyrianPound && code == "FYP");
}

const BulletinCurrency* sourceOf(const Bulletin& bulletin, Currency c) {
  for (const BulletinCurrency& entry : bulletin.currencies)
    if (codeGivesCurrency(entry.code, c)) return &entry;
  return nullptr;
}

// Appends value so that it ends in column `endColumn`, with at least one blank before it.
void appendEndingAt(std::string& line, std::string_view value, int endColumn) {
  const int blanks = std::max(1, endColumn - static_cast<int>(line.size() + value.size()));
  line.append(static_cast<std::size_t>(blanks), ' ');
  line += value;
}

// The page reader takes the unit of the "RUMEN" row from the word before the keyword
// only when it begins with "1" (else from the word before that, as in "1 YENİ RUMEN
// LEYİ"), so a unit such as 2 or 20 is written with a name word between it and the
// keyword: "2 ESKİ RUMEN LEYİ" (the old leu it is) reads back as 2.
std::string nameOnThePage(Currency c, const BulletinRow& row) {
  const std::string& name = currencyInfo(c).name;
  if (c == kRumen && row.unit.front() != '1') return utf8ToCp1254("ESKİ ") + name;
  return name;
}

std::string pageRow(Currency c, const BulletinRow& row) {
  const CurrencyInfo& info = currencyInfo(c);
  std::string line = info.code + "      " + row.unit + " " + nameOnThePage(c, row);
  const int* columns = row.values.size() == 4 ? kFourValueColumns.data() : kTwoValueColumns.data();
  for (std::size_t p = 0; p < row.values.size(); ++p) appendEndingAt(line, row.values[p], columns[p]);
  return line + "\n";
}

// A bulletin number goes onto the page only in its usual form ("2010/1"), so that no
// word of the bulletin can ever stand where the reader looks for a currency's row.
bool isPlainBulletinNumber(std::string_view number) {
  return !number.empty() && number.size() <= 16 &&
         std::all_of(number.begin(), number.end(), [](char c) { return isDigit(c) || c == '/'; });
}

}  // namespace

std::string_view turkishMonthNameUtf8(int month) {
  return month >= 1 && month <= 12 ? kMonthsUtf8[static_cast<std::size_t>(month - 1)] : "";
}

std::optional<BulletinRow> bulletinRow(const Bulletin& bulletin, Currency c) {
  const BulletinCurrency* source = sourceOf(bulletin, c);
  if (source == nullptr) return std::nullopt;
  if (!allDigits(source->unit) || isZero(source->unit) || source->unit.size() > kUnitField)
    return std::nullopt;
  BulletinRow row{source->unit, {}};
  const std::vector<const std::string*> values =
      c >= kFirstBanknoteOnly
          ? std::vector<const std::string*>{&source->banknoteBuying, &source->banknoteSelling}
          : std::vector<const std::string*>{&source->forexBuying, &source->forexSelling,
                                            &source->banknoteBuying, &source->banknoteSelling};
  for (const std::string* text : values) {
    std::optional<std::string> value = pageValue(*text);
    if (!value) return std::nullopt;
    row.values.push_back(std::move(*value));
  }
  return row;
}

std::vector<FurtherCurrency> furtherCurrencies(const Bulletin& bulletin) {
  const auto isOurs = [](std::string_view code) {
    if (code == "TRL") return true;
    for (Currency c = 0; c < kCurrencyCount; ++c)
      if (codeGivesCurrency(code, c)) return true;
    return false;
  };
  const auto isCode = [](std::string_view code) {
    return code.size() == 3 && std::all_of(code.begin(), code.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
  };
  std::vector<FurtherCurrency> further;
  for (const BulletinCurrency& entry : bulletin.currencies) {
    if (!isCode(entry.code) || isOurs(entry.code)) continue;
    if (std::any_of(further.begin(), further.end(),
                    [&](const FurtherCurrency& f) { return f.code == entry.code; }))
      continue;
    FurtherCurrency currency;
    currency.code = entry.code;
    currency.name = entry.name;
    currency.name.erase(0, currency.name.find_first_not_of(' '));
    currency.name.erase(currency.name.find_last_not_of(' ') + 1);
    if (allDigits(entry.unit) && !isZero(entry.unit) && entry.unit.size() <= kUnitField)
      currency.unit = entry.unit;
    const std::array<const std::string*, kMaxValues> values = {
        &entry.forexBuying, &entry.forexSelling, &entry.banknoteBuying, &entry.banknoteSelling};
    for (std::size_t p = 0; p < values.size(); ++p)
      currency.values[p] = pageValue(*values[p]).value_or(std::string());
    further.push_back(std::move(currency));
  }
  return further;
}

void addBulletinExtras(const Bulletin& bulletin, RateSet& rates) {
  rates.further = furtherCurrencies(bulletin);
  rates.furtherSource = FurtherSource::Bulletin;
  rates.withheldFurther.clear();
  rates.bulletinNumber = isPlainBulletinNumber(bulletin.number) ? bulletin.number : std::string();
}

bool bulletinHasOurRates(const Bulletin& bulletin) {
  for (Currency c = 0; c < kCurrencyCount; ++c)
    if (bulletinRow(bulletin, c)) return true;
  return false;
}

std::string bulletinPage(const Bulletin& bulletin) {
  char title[64];
  std::snprintf(title, sizeof title, "<H3>    %02d %s %04d", bulletin.date.day() % 100,
                turkishMonthNameUtf8(std::clamp(bulletin.date.month(), 1, 12)).data(),
                bulletin.date.year() % 10000);
  char announcement[160];
  std::snprintf(announcement, sizeof announcement,
                "<HR><PRE><I>Indicative Exchange Rates Announced at 15:30 on %02d/%02d/%04d by "
                "the Central Bank of Turkey</I>\n",
                bulletin.date.month() % 100, bulletin.date.day() % 100, bulletin.date.year() % 10000);
  std::string page = utf8ToCp1254(std::string(kPageHeadUtf8) + title + kTitleTailUtf8) + announcement;
  const std::string number = isPlainBulletinNumber(bulletin.number) ? bulletin.number : "";
  page += utf8ToCp1254("        BÜLTEN NO: ") + number + "      <B>\n";
  page += utf8ToCp1254(kColumnHeadingsUtf8);

  std::vector<Currency> missing;
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    if (const std::optional<BulletinRow> row = bulletinRow(bulletin, c))
      page += pageRow(c, *row);
    else
      missing.push_back(c);
  }
  if (!missing.empty()) page += notPublishedMarkerLine(missing);
  return page + kPageTail;
}

}  // namespace zelvo
