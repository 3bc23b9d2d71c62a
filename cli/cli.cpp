/*
 * Picks a handler from the first argument, runs it and turns its result into the process exit
 * status. Choosing between window and command line is a separate question that only looks at the
 * arguments; once the runner is called, whatever it gets is treated as a command line. Handlers
 * receive the arguments after the command word and the caller's streams, and their status passes
 * through unless the final flush of standard output fails. Refused arguments end with status 2.
 */
#include "cli/cli.h"

#include "cli/cli_archive.h"
#include "cli/cli_calc.h"
#include "cli/cli_rates.h"
#include "cli/cli_update.h"
#include "command/command_options.h"

namespace zelvo {
namespace {

constexpr const char* kUsage =
    "Zelvo 1.07b+ — T.C.M.B kurlarıyla döviz hesap makinesi\n"
    "\n"
    "Kullanım:\n"
    "  zelvo [--workdir KLASÖR]         pencereyi açar\n"
    "  zelvo --screenshot DOSYA.png [--type METİN] [--workdir KLASÖR]\n"
    "                                   pencerenin resmini kaydeder (METİN hesap alanına yazılır)\n"
    "  zelvo rates [--all] [--source KAYNAK | --archive DOSYA | --date YYYY-AA-GG [--offline]]\n"
    "              [--host SUNUCU] [--workdir KLASÖR]\n"
    "                                   güncel kurları tablo olarak yazar (--all: bültendeki\n"
    "                                   öteki dövizler de: RUB, CNY, AED, XDR, ...)\n"
    "  zelvo calc [METİN] [--kind TÜR] [--result KOD] [--source KAYNAK | --archive DOSYA |\n"
    "             --date YYYY-AA-GG [--offline]] [--host SUNUCU] [--workdir KLASÖR]\n"
    "                                   hesap alanındaki gibi hesaplar: zelvo calc \"2USD+5EUR=\"\n"
    "                                   METİN yoksa standart girdinin her satırını hesaplar;\n"
    "                                   bültendeki her kod kullanılabilir (\"100RUB=\")\n"
    "  zelvo update [--if-stale | --date YYYY-AA-GG] [--feed xml|page] [--host SUNUCU]\n"
    "               [--workdir KLASÖR]\n"
    "                                   kurları T.C.M.B'den günceller ve tablo olarak yazar\n"
    "                                   (--if-stale: yalnızca yeni bülten yayımlandıysa)\n"
    "  zelvo history KOD [--kind TÜR] --from YYYY-AA-GG --to YYYY-AA-GG [--fetch|--refetch]\n"
    "                [--csv DOSYA|-] [--png DOSYA] [--host SUNUCU] [--workdir KLASÖR]\n"
    "                                   kur geçmişini CSV ya da PNG grafik olarak yazar\n"
    "                                   (--refetch: \"bülten yok\" işaretlerini unutup getirir)\n"
    "  zelvo archive list [--workdir KLASÖR]\n"
    "                                   arşivi (index.dat) tarih, kaynak, dosya olarak yazar\n"
    "  zelvo archive save [--source KAYNAK] [--workdir KLASÖR]\n"
    "                                   kurları \"Arşive Kaydet\" gibi arşivler\n"
    "  zelvo --help | --version         bu yardımı ya da sürümü yazar\n"
    "\n"
    "KLASÖR verilmezse çalışma klasörü $XDG_DATA_HOME/zelvo (~/.local/share/zelvo) olur.\n"
    "KAYNAK: bank (saklı T.C.M.B sayfası, varsayılan) ya da manual (elsonuc.ini,\n"
    "el ile belirlenmiş değerler).\n"
    "DOSYA: \"zelvo archive list\" ile listelenen bir arşiv dosyası (T27082004-1.ars).\n"
    "--date: o günün T.C.M.B bülteniyle (önbellekten, yoksa getirilir; bülten olmayan günde\n"
    "en çok 10 gün geriye gidilir); saklı kurlar değişmez. --offline: ağa çıkmaz.\n";

}  // namespace

// Only the first argument decides: "--workdir X rates" still asks for the window, since the
// command word has to come first. "-h" has a single dash and so goes to the command line, where it
// means help.
bool wantsWindow(const std::vector<std::string>& args) {
  return args.empty() ||
         (args[0].starts_with("--") && args[0] != "--help" && args[0] != "--version");
}

int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err, const Clock& clock, const ChartPngRenderer& renderPng) {
  // No arguments at all count as help, so the later reads of args[0] happen only when that element
  // exists.
  const bool wantsHelp = args.empty() || args[0] == "--help" || args[0] == "-h";
  // Help and version skip the encoding check below, so "--help" prints the usage whatever follows
  // it.
  const bool wantsVersion = !args.empty() && args[0] == "--version";
  // An argument that is not UTF-8 is refused whole, not read with "?" for its bad bytes.
  if (const std::string malformed =
          wantsHelp || wantsVersion ? std::string() : malformedArgumentMessage(args);
      !malformed.empty()) {
    err << malformed << '\n';
    return 2;
  }
  // Drops the command word; the 0 for an empty list keeps the iterator from passing the end.
  const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  int status = 2;
  if (wantsHelp) {
    out << kUsage;
    status = 0;
  } else if (wantsVersion) {
    out << "zelvo " ZELVO_VERSION "\n";
    status = 0;
  } else if (args[0] == "rates") {
    status = runRatesCommand(rest, out, err, clock);
  } else if (args[0] == "calc") {
    status = runCalcCommand(rest, in, out, err, clock);
  } else if (args[0] == "archive") {
    status = runArchiveCommand(rest, out, err);
  } else if (args[0] == "update") {
    status = runUpdateCommand(rest, out, err, clock);
  } else if (args[0] == "history") {
    status = runHistoryCommand(rest, out, err, clock, renderPng);
  } else {
    err << "Bilinmeyen komut: " << args[0] << "\n\n" << kUsage;
    // Leaves without the flush check, as this path has written nothing to out.
    return 2;
  }
  // A full disk or a closed standard output must not pass for success.
  if (!out.flush()) {
    // Buffered text may fail only when it is flushed, after the handler has already returned 0.
    // That 0 becomes 1 here, while a handler's own 1 or 2 is kept.
    err << "Hata: standart çıktıya yazılamadı.\n";
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace zelvo
