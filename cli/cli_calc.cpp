#include "cli/cli_calc.h"

#include <algorithm>
#include <string_view>

#include "command/command_options.h"
#include "command/dated_options.h"
#include "command/rate_options.h"
#include "calc/calculate.h"
#include "calc/evaluator.h"
#include "calc/outcome_text.h"
#include "rates/cp1254.h"
#include "rates/rate_set.h"

namespace zelvo {
namespace {

constexpr const char* kCalcUsage =
    "Kullanım: zelvo calc [METİN] [--kind TÜR] [--result KOD]\n"
    "                     [--source bank|manual | --archive DOSYA |\n"
    "                      --date YYYY-AA-GG [--offline] [--host SUNUCU]] [--workdir KLASÖR]\n"
    "  METİN verilmezse her satır ayrı bir hesap olarak standart girdiden okunur.\n"
    "  TÜR: 0 EFEKTİF ALIŞ, 1 EFEKTİF SATIŞ, 2 ALIŞ, 3 SATIŞ (numara ya da ad)\n"
    "  KOD: TRL, 18 döviz kodundan biri ya da kullanılan bültenin başka bir kodu (AED, RUB, ...)\n"
    "  --date YYYY-AA-GG: o günün bülteni (önbellekten, yoksa T.C.M.B'den getirilir; bülten\n"
    "                     olmayan günde en çok 10 gün geriye gidilir). --offline: ağa çıkmaz.\n";

bool isCodeForm(const std::string& text) {
  return text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

struct CalcOptions {
  RateType rateType = RateType::EfektifAlis;
  std::optional<std::string> resultCode;  // nothing: TRL
  bool resultOfTheRates = false;  // resultCode is no classic code: the rates must carry it
  std::optional<std::string> text;  // UTF-8; nothing: read standard input
};

std::optional<CalcOptions> parseCalcOptions(const std::vector<std::string>& rest,
                                            std::ostream& err) {
  CalcOptions options;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& arg = rest[i];
    if (arg == "--kind" || arg == "--result") {
      if (i + 1 == rest.size()) {
        err << arg << " bir değer bekliyor\n" << kCalcUsage;
        return std::nullopt;
      }
      const std::string& value = rest[++i];
      if (arg == "--kind") {
        const std::optional<RateType> kind = parseRateKind(value);
        if (!kind) {
          err << "Bilinmeyen kur türü: " << value << '\n' << kCalcUsage;
          return std::nullopt;
        }
        options.rateType = *kind;
        continue;
      }
      std::optional<std::string> code = parseResultCurrency(value);
      // Any other three letters may name a further currency of the rates in use, which
      // are not loaded yet.
      options.resultOfTheRates = !code && isCodeForm(foldName(value));
      if (options.resultOfTheRates) code = foldName(value);
      if (!code) {
        err << "Bilinmeyen para birimi: " << value << '\n' << kCalcUsage;
        return std::nullopt;
      }
      options.resultCode = *code == "TRL" ? std::nullopt : std::move(code);
    } else if (!options.text && !(arg.size() > 1 && arg.starts_with("--"))) {
      options.text = arg;
    } else {
      err << "Beklenmeyen argüman: " << arg << '\n' << kCalcUsage;
      return std::nullopt;
    }
  }
  return options;
}

// Lines are nearly always ASCII, which reads the same in both encodings: they skip
// the conversion and its copy.
bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One calculation as the area's "=" does it; a text (code page 1254) without its
// closing "=" gets one. Returns whether it gave a result.
bool calculateLine(const calc::Evaluator& evaluator, std::string& text, MessageSink& messages,
                   std::string& result) {
  while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
  if (text.empty() || text.back() != '=') text += '=';
  calc::CalcOutcome outcome = calc::calculateText(evaluator, text, messages);
  // After a zero divisor the area shows "Hata:Pozitif sonsuzluk." as its result; so
  // does the command line, with a failing status.
  result = isAscii(outcome.text) ? std::move(outcome.text) : cp1254ToUtf8(outcome.text);
  return outcome.status == calc::CalcStatus::Ok;
}

}  // namespace

int runCalcCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, const Clock& clock) {
  CommonOptions common = parseCommonOptions(args);
  const DatedOptions dated = takeDatedOptions(common);
  if (!common.error.empty()) {
    err << common.error << '\n' << kCalcUsage;
    return 2;
  }
  const std::optional<CalcOptions> options = parseCalcOptions(common.rest, err);
  if (!options) return 2;
  const std::optional<std::filesystem::path> folder = openWorkingFolder(common, err);
  if (!folder) return 1;

  const std::optional<RateSet> rates =
      dated.day ? loadDatedRates(*folder, dated, clock, err) : loadCommandRates(*folder, common, err);
  if (!rates) return 1;
  StreamSink messages(err);
  calc::Evaluator evaluator;
  evaluator.SetRates(*rates);
  evaluator.SetUnits(*rates);
  evaluator.setRateType(options->rateType);
  if (options->resultOfTheRates) {
    const std::string& code = *options->resultCode;
    const auto& further = rates->further;
    if (std::none_of(further.begin(), further.end(), [&](const FurtherCurrency& f) { return f.code == code; })) {
      // A code the stored bulletin names but cannot give: the rates, not the option, are at fault.
      const auto& withheld = rates->withheldFurther;
      if (std::find(withheld.begin(), withheld.end(), code) != withheld.end()) {
        messages.show(*calc::endingMessage({calc::CalcStatus::WithheldCode, {}, code}));
        return 1;
      }
      err << "Bilinmeyen para birimi: " << code << '\n' << kCalcUsage;
      return 2;
    }
  }
  evaluator.setResultCurrency(options->resultCode);

  std::string text, result;
  if (options->text) {
    text = utf8ToCp1254(*options->text);
    const bool ok = calculateLine(evaluator, text, messages, result);
    if (!result.empty()) out << result << '\n';
    return ok ? 0 : 1;
  }
  // An input tied to the output flushes it before every line it reads: one write per
  // line. Untied, the output is flushed only when no more input is waiting, so a file
  // goes out in full buffers while a program that sends one line and waits for its
  // answer still gets it at once.
  std::ostream* const tied = in.tie(nullptr);
  bool allOk = true;
  // Output that cannot be written ends the reading; the caller reports it.
  for (std::string line; out && std::getline(in, line);) {
    if (isAscii(line)) std::swap(text, line);
    else text = utf8ToCp1254(line);
    allOk = calculateLine(evaluator, text, messages, result) && allOk;
    out << result << '\n';
    if (in.rdbuf()->in_avail() <= 0) out.flush();
  }
  in.tie(tied);
  if (in.bad()) {  // a read error, not the end of the input
    err << "Hata: standart girdi okunamadı.\n";
    return 1;
  }
  return allOk ? 0 : 1;
}

}  // namespace zelvo
