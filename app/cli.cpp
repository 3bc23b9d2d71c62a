/*
 * Runs one command of the command line and turns its outcome into an exit status, with 2 for
 * arguments refused here. runCommandLine rejects malformed text first, then hands the words after
 * the command name to that command's function. The other functions are steps for such commands:
 * parseCommonOptions separates the common options from the rest, openWorkingFolder makes a usable
 * folder of them, and loadCommandRates reads a rate set from it, in that order. Failure texts
 * written here go to the error stream, apart from the results.
 */
#include "app/cli.h"
#include "update/stored_extras.h"

#include "app/cli_archive.h"
#include "app/cli_calc.h"
#include "app/cli_rates.h"
#include "app/working_folder.h"
#include "manual/manual_file.h"
#include "rates/cp1254.h"
#include "rates/startup_load.h"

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
    "  zelvo history KOD [--kind TÜR] --from YYYY-AA-GG --to YYYY-AA-GG [--fetch]\n"
    "                [--csv DOSYA|-] [--png DOSYA] [--host SUNUCU] [--workdir KLASÖR]\n"
    "                                   kur geçmişini CSV ya da PNG grafik olarak yazar\n"
    "  zelvo archive list [--workdir KLASÖR]\n"
    "                                   arşivi (index.dat) tarih, kaynak, dosya olarak yazar\n"
    "  zelvo archive save [--source KAYNAK] [--workdir KLASÖR]\n"
    "                                   kurları \"Arşi&ve Kaydet\" gibi arşivler\n"
    "  zelvo --help | --version         bu yardımı ya da sürümü yazar\n"
    "\n"
    "KLASÖR verilmezse çalışma klasörü $XDG_DATA_HOME/zelvo (~/.local/share/zelvo) olur.\n"
    "KAYNAK: bank (saklı T.C.M.B sayfası, varsayılan) ya da manual (elsonuc.ini,\n"
    "el ile belirlenmiş değerler).\n"
    "DOSYA: \"zelvo archive list\" ile listelenen bir arşiv dosyası (T27082004-1.ars).\n"
    "--date: o günün T.C.M.B bülteniyle (önbellekten, yoksa getirilir; bülten olmayan günde\n"
    "en çok 10 gün geriye gidilir); saklı kurlar değişmez. --offline: ağa çıkmaz.\n";

// The rate sources a command can be given with --source.
std::optional<RateSource> ratesSourceNamed(const std::string& name) {
  if (name == "bank") return RateSource::TCMB;
  if (name == "manual") return RateSource::Manual;
  return std::nullopt;
}

}  // namespace

std::string malformedArgumentMessage(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The word after either option is skipped unchecked, since a Linux path is a string of bytes
    // and need not be UTF-8. As the last word, the option has no value to skip.
    if ((args[i] == "--workdir" || args[i] == "--screenshot") && i + 1 < args.size()) {
      ++i;
      continue;
    }
    // The joined form holds its path in the same word, so the whole word is exempt;
    // "--screenshot=" has no such exemption.
    if (args[i].starts_with("--workdir=") || isValidUtf8(args[i])) continue;
    // The round trip through CP1254 makes the quoted argument valid UTF-8 for the message, and
    // control characters are replaced while each character is a single byte.
    return "Hata: argüman geçerli UTF-8 değil: " +
           cp1254ToUtf8(withoutControlCharacters(utf8ToCp1254(args[i]), false));
  }
  return {};
}

bool wantsWindow(const std::vector<std::string>& args) {
  // Only the first word decides: "--workdir X" opens the window, while "rates --workdir X" is a
  // command. "-h" has a single dash, so it goes to the command line and prints the help.
  return args.empty() ||
         (args[0].starts_with("--") && args[0] != "--help" && args[0] != "--version");
}

std::string withoutControlCharacters(std::string_view cp1254, bool keepLineBreaks) {
  std::string text(cp1254);
  for (char& ch : text) {
    // Without the cast, a signed char would make the letters above 0x7F negative, hence below
    // 0x20, and turn them into "?".
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte < 0x20 && !(keepLineBreaks && ch == '\n')) || byte == 0x7F) ch = '?';
  }
  return text;
}

void StreamSink::show(const Message& message) {
  // A line feed in the caption becomes "?", which keeps the caption on one line; the text after it
  // keeps its line breaks.
  const std::string caption = message.caption.empty()
                                  ? "zelvo"
                                  : cp1254ToUtf8(withoutControlCharacters(message.caption, false));
  stream_ << caption << ": " << cp1254ToUtf8(withoutControlCharacters(message.text, true)) << '\n';
}

// Walks the words once and stops at the first bad option with error set, so a caller must test
// error before using the other fields. Words it does not know go to rest in their order, for the
// command to judge, and a later value replaces an earlier one.
CommonOptions parseCommonOptions(const std::vector<std::string>& args) {
  CommonOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--source" || args[i].starts_with("--source=")) {
      std::string name;
      // Nine is the length of "--source=", so "--source=manual" leaves "manual". A missing value
      // leaves the name empty, which is refused below.
      if (args[i] != "--source") name = args[i].substr(9);
      else if (i + 1 < args.size()) name = args[++i];
      const std::optional<RateSource> source = ratesSourceNamed(name);
      if (!source) {
        options.error = "--source bank ya da manual bekliyor";
        return options;
      }
      options.ratesFrom = *source;
    } else if (args[i] == "--archive" || args[i].starts_with("--archive=")) {
      if (args[i] != "--archive") options.archiveFile = args[i].substr(10);
      else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) options.archiveFile = args[++i];
      // A following word that starts with "--" is not taken as the file name, so "--archive --all"
      // ends with this error instead of looking for a file "--all".
      if (!options.archiveFile || options.archiveFile->empty()) {
        options.error = "--archive bir arşiv dosyası adı bekliyor (T27082004-1.ars)";
        return options;
      }
    } else if (args[i] == "--workdir") {
      if (i + 1 == args.size() || args[i + 1].empty()) {
        options.error = "--workdir bir klasör adı bekliyor";
        return options;
      }
      // Unlike --archive, this takes the next word whatever it starts with, just as
      // malformedArgumentMessage skips it.
      options.workdir = args[++i];
    } else if (args[i].starts_with("--workdir=")) {
      // "--workdir=" names no folder: never the current one, nor the default.
      if (args[i].size() == 10) {
        options.error = "--workdir bir klasör adı bekliyor";
        return options;
      }
      options.workdir = args[i].substr(10);
    } else {
      options.rest.push_back(args[i]);
    }
  }
  // Checked after the loop because the two options may come in either order. "--source bank"
  // passes together with --archive, and the archive then wins in loadCommandRates.
  if (options.archiveFile && options.ratesFrom == RateSource::Manual)
    options.error = "--archive ile --source manual birlikte kullanılamaz";
  return options;
}

std::optional<std::filesystem::path> openWorkingFolder(const CommonOptions& options,
                                                       std::ostream& err) {
  const std::filesystem::path folder = workingFolderPath(options.workdir);
  std::string reason;
  if (prepareWorkingFolder(folder, &reason)) return folder;
  err << "Hata: " << workingFolderFailureText(folder, reason) << '\n';
  return std::nullopt;
}

std::optional<RateSet> loadCommandRates(const std::filesystem::path& folder,
                                        const CommonOptions& options, std::ostream& err) {
  StreamSink messages(err);
  // The archive is tested first, so it takes precedence over the source. A source that fails ends
  // the load; there is no falling back to another one.
  if (options.archiveFile) return loadArchivedRates(folder, *options.archiveFile, messages);
  if (options.ratesFrom == RateSource::Manual) {
    const manual::StoredManualRates stored = manual::readStoredManualRates(folder / kManualRateFile);
    if (stored.status == manual::StoredStatus::Loaded)
      return manual::manualRateSet(RateSet(), stored.values, stored.lastLine);
    messages.show({stored.problem, "Hata", MessageIcon::Error});
    return std::nullopt;
  }
  RateSet rates;
  const LoadResult result = loadRatesAtStartup(folder, messages, rates);
  if (result.status == LoadStatus::Loaded) {
    addStoredBulletinExtras(folder, rates);
    return rates;
  }
  messages.show(result.problem);
  return std::nullopt;
}

int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  // Help and version skip the UTF-8 check because they ignore whatever follows: "--help" with a
  // malformed second word still prints the usage.
  const bool wantsHelp = args.empty() || args[0] == "--help" || args[0] == "-h";
  const bool wantsVersion = !args.empty() && args[0] == "--version";
  // An argument that is not UTF-8 is refused whole, not read with "?" for its bad bytes.
  if (const std::string malformed =
          wantsHelp || wantsVersion ? std::string() : malformedArgumentMessage(args);
      !malformed.empty()) {
    err << malformed << '\n';
    return 2;
  }
  // An empty args gets here as a request for help, and stepping past begin() of an empty vector
  // would be undefined.
  const std::vector<std::string> rest(args.begin() + (args.empty() ? 0 : 1), args.end());
  int status = 2;
  if (wantsHelp) {
    out << kUsage;
    status = 0;
  } else if (wantsVersion) {
    out << "zelvo " ZELVO_VERSION "\n";
    status = 0;
  } else if (args[0] == "rates") {
    status = runRatesCommand(rest, out, err);
  } else if (args[0] == "calc") {
    status = runCalcCommand(rest, in, out, err);
  } else if (args[0] == "archive") {
    status = runArchiveCommand(rest, out, err);
  } else {
    err << "Bilinmeyen komut: " << args[0] << "\n\n" << kUsage;
    return 2;
  }
  // A full disk or a closed standard output must not pass for success.
  if (!out.flush()) {
    // Buffered output may fail only at the flush, and the stream also remembers an earlier failed
    // write, so both cases end here.
    err << "Hata: standart çıktıya yazılamadı.\n";
    // A failure the command has already reported keeps its status: 0 becomes 1, but 2 stays 2.
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace zelvo
