#include "command/rates_report.h"

#include "command/command_options.h"
#include "rates/cp1254.h"
#include "rates/no_rate.h"

namespace zelvo {
namespace {

// Pads in code page 1254, where every character is one byte, before converting.
std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

std::string padLeft(const std::string& text, std::size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

constexpr std::size_t kNameWidth = 24;  // the name and at least one blank after it
constexpr std::size_t kValueWidth = 15;

// A bulletin's name cut to fit its column: at most kNameWidth - 1 characters, the cut
// marked with "…". In code page 1254 every character is one byte, so counting bytes
// here counts the characters the UTF-8 line will have.
std::string fittedName(std::string name) {
  constexpr std::size_t kMost = kNameWidth - 1;
  if (name.size() <= kMost) return name;
  name.resize(kMost - 1);
  return name + "\x85";  // "…" in code page 1254
}

}  // namespace

std::string formatRateTable(const RateSet& rates, const std::string& bulletinLine, bool all) {
  // Every text taken from a file goes through withoutControlCharacters.
  const auto fromFile = [](const std::string& text) { return withoutControlCharacters(text, false); };
  std::string table = "Tarih: " + fromFile(rates.dateText) + "  Saat: " + fromFile(rates.timeText) + "\n";
  // The name column has a fixed width whatever names a bulletin brings.
  constexpr std::size_t nameWidth = kNameWidth;
  if (!bulletinLine.empty()) table += utf8ToCp1254(bulletinLine) + "\n";
  table += "\n";
  table += padRight("Kod  Birim  Ad", 13 + nameWidth);
  for (RateType t : {RateType::Alis, RateType::Satis, RateType::EfektifAlis, RateType::EfektifSatis})
    table += padLeft(rateTypeText(t), kValueWidth);
  table += '\n';
  for (Currency c = 0; c < kCurrencyCount; ++c) {
    const CurrencyInfo& info = currencyInfo(c);
    std::string line = info.code + "  " + padRight(fromFile(rates.unit(c)), 5) + "  " +
                       padRight(info.name, nameWidth);
    if (info.valueCount == 2) line.append(2 * kValueWidth, ' ');
    // A zero is no rate, shown empty as on the panel.
    for (int p = 0; p < info.valueCount; ++p) {
      const std::string& value = rates.value(c, p);
      line += padLeft(isNoRate(value) ? std::string() : fromFile(value), kValueWidth);
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    table += line + '\n';
  }
  if (all) {
    // Further currencies that the stored bulletin cannot give are named as missing.
    if (const std::string missing = furtherMissingText(rates.furtherSource); !missing.empty())
      table += missing + '\n';
    for (const FurtherCurrency& f : rates.further) {
      std::string line = padRight(fromFile(f.code), 3) + "  " + padRight(fromFile(f.unit), 5) + "  " +
                         padRight(fittedName(fromFile(f.name)), nameWidth);
      for (const std::string& value : f.values) line += padLeft(fromFile(value), kValueWidth);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      table += line + '\n';
    }
  }
  return cp1254ToUtf8(table);
}

}  // namespace zelvo
