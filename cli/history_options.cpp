/*
 * Turns the history arguments into one options value and hands errors back as text in it instead
 * of printing them. Shared options come off first; one pass over the rest then collects the code
 * and the dates as raw text, which is checked after the loop. The first error ends the parse, so a
 * caller must look at the error before using the other fields.
 */
#include "cli/history_options.h"

#include <algorithm>

#include "command/command_options.h"
#include "command/rate_options.h"

namespace zelvo {

const char* const kHistoryUsage =
    "Kullanım: zelvo history KOD [--kind TÜR] --from YYYY-AA-GG --to YYYY-AA-GG [--fetch|--refetch]\n"
    "                        [--csv DOSYA|-] [--png DOSYA] [--host SUNUCU] [--workdir KLASÖR]\n"
    "  --refetch: aralıktaki \"bülten yok\" işaretlerini unutur, o günleri de yeniden getirir.\n";

HistoryOptions parseHistoryOptions(const std::vector<std::string>& args) {
  HistoryOptions options;
  const CommonOptions common = parseCommonOptions(args);
  options.workdir = common.workdir;
  if (!common.error.empty()) {
    options.error = common.error;
    return options;
  }
  std::optional<std::string> code, from, to;
  const std::vector<std::string>& rest = common.rest;
  for (std::size_t i = 0; i < rest.size() && options.error.empty(); ++i) {
    const std::string& arg = rest[i];
    // Takes the next argument and moves i past it, so the loop does not read it as an option. An
    // empty value is refused like a missing one, and a repeated option replaces the earlier value.
    const auto value = [&](std::optional<std::string>& target) {
      if (i + 1 == rest.size() || rest[i + 1].empty())
        options.error = arg + " bir değer bekliyor";
      else
        target = rest[++i];
    };
    if (arg == "--kind") {
      std::optional<std::string> kind;
      value(kind);
      if (kind) {
        const std::optional<RateType> parsed = parseRateKind(*kind);
        if (parsed) options.kind = *parsed;
        else options.error = "Bilinmeyen kur türü: " + *kind;
      }
    } else if (arg == "--from") {
      value(from);
    } else if (arg == "--to") {
      value(to);
    } else if (arg == "--csv") {
      value(options.csv);
    } else if (arg == "--png") {
      value(options.png);
    } else if (arg == "--host") {
      value(options.host);
    } else if (arg == "--fetch") {
      options.fetch = true;
    } else if (arg == "--refetch") {
      // Implies --fetch, so testing fetch alone tells whether a fetch is wanted.
      options.fetch = options.refetch = true;
    } else if (!arg.starts_with("--") && !code) {
      code = arg;
    } else {
      options.error = "Beklenmeyen argüman: " + arg;
    }
  }
  if (!options.error.empty()) return options;
  // The comma sets the error first and then yields options as the return value.
  if (!code) return options.error = "Döviz kodu eksik", options;
  std::string upper = *code;
  // Plain ASCII arithmetic, independent of the locale: "usd" becomes "USD", and "i" becomes "I"
  // under Turkish settings too.
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  // Any three letters may name a currency of the cached bulletins; whether one does is
  // known only once they are read.
  const bool threeLetters =
      upper.size() == 3 && std::all_of(upper.begin(), upper.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (!threeLetters) return options.error = "Bilinmeyen döviz kodu: " + *code, options;
  options.code = upper;
  if (!from || !to) return options.error = "--from ve --to gerekli", options;
  const std::optional<Date> fromDate = parseIsoDate(*from);
  const std::optional<Date> toDate = parseIsoDate(*to);
  if (!fromDate) return options.error = "Geçersiz tarih: " + *from, options;
  if (!toDate) return options.error = "Geçersiz tarih: " + *to, options;
  // Equal dates pass, giving a range of one day.
  if (*toDate < *fromDate) return options.error = "--from tarihi --to tarihinden sonra olamaz", options;
  options.from = *fromDate;
  options.to = *toDate;
  return options;
}

}  // namespace zelvo
