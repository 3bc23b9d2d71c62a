#include "app/cli.h"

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
    "  zelvo rates [--source KAYNAK | --archive DOSYA] [--workdir KLASÖR]\n"
    "                                   güncel kurları tablo olarak yazar\n"
    "  zelvo calc [METİN] [--kind TÜR] [--result KOD] [--source KAYNAK | --archive DOSYA]\n"
    "             [--workdir KLASÖR]\n"
    "                                   hesap alanındaki gibi hesaplar: zelvo calc \"2USD+5EUR=\"\n"
    "                                   METİN yoksa standart girdinin her satırını hesaplar\n"
    "  zelvo update [--date YYYY-AA-GG] [--feed xml|page] [--host SUNUCU] [--workdir KLASÖR]\n"
    "                                   kurları T.C.M.B'den günceller ve tablo olarak yazar\n"
    "  zelvo archive list [--workdir KLASÖR]\n"
    "                                   arşivi (index.dat) tarih, kaynak, dosya olarak yazar\n"
    "  zelvo archive save [--source KAYNAK] [--workdir KLASÖR]\n"
    "                                   kurları \"Arşi&ve Kaydet\" gibi arşivler\n"
    "  zelvo --help | --version         bu yardımı ya da sürümü yazar\n"
    "\n"
    "KLASÖR verilmezse çalışma klasörü $XDG_DATA_HOME/zelvo (~/.local/share/zelvo) olur.\n"
    "KAYNAK: bank (saklı T.C.M.B sayfası, varsayılan) ya da manual (elsonuc.ini,\n"
    "el ile belirlenmiş değerler).\n"
    "DOSYA: \"zelvo archive list\" ile listelenen bir arşiv dosyası (T27082004-1.ars).\n";

// The rate sources a command can be given with --source.
std::optional<RateSource> ratesSourceNamed(const std::string& name) {
  if (name == "bank") return RateSource::TCMB;
  if (name == "manual") return RateSource::Manual;
  return std::nullopt;
}

}  // namespace

bool wantsWindow(const std::vector<std::string>& args) {
  return args.empty() ||
         (args[0].starts_with("--") && args[0] != "--help" && args[0] != "--version");
}

void StreamSink::show(const Message& message) {
  const std::string caption = message.caption.empty() ? "zelvo" : cp1254ToUtf8(message.caption);
  stream_ << caption << ": " << cp1254ToUtf8(message.text) << '\n';
}

CommonOptions parseCommonOptions(const std::vector<std::string>& args) {
  CommonOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--source" || args[i].starts_with("--source=")) {
      std::string name;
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
      if (!options.archiveFile || options.archiveFile->empty()) {
        options.error = "--archive bir arşiv dosyası adı bekliyor (T27082004-1.ars)";
        return options;
      }
    } else if (args[i] == "--workdir") {
      if (i + 1 == args.size() || args[i + 1].empty()) {
        options.error = "--workdir bir klasör adı bekliyor";
        return options;
      }
      options.workdir = args[++i];
    } else if (args[i].starts_with("--workdir=")) {
      options.workdir = args[i].substr(10);
    } else {
      options.rest.push_back(args[i]);
    }
  }
  if (options.archiveFile && options.ratesFrom == RateSource::Manual)
    options.error = "--archive ile --source manual birlikte kullanılamaz";
  return options;
}

std::optional<std::filesystem::path> openWorkingFolder(const CommonOptions& options,
                                                       std::ostream& err) {
  const std::filesystem::path folder = workingFolderPath(options.workdir);
  if (prepareWorkingFolder(folder)) return folder;
  err << "Hata: çalışma klasörü yaratılamadı: " << folder.string() << '\n';
  return std::nullopt;
}

std::optional<RateSet> loadCommandRates(const std::filesystem::path& folder,
                                        const CommonOptions& options, std::ostream& err) {
  StreamSink messages(err);
  if (options.archiveFile) return loadArchivedRates(folder, *options.archiveFile, messages);
  if (options.ratesFrom == RateSource::Manual) {
    const manual::StoredManualRates stored = manual::readStoredManualRates(folder / kManualRateFile);
    if (stored.status == manual::StoredStatus::Loaded)
      return manual::manualRateSet(RateSet(), stored.values, stored.lastLine);
    messages.show({stored.problem, "Hata", MessageIcon::Error});
    return std::nullopt;
  }
  RateSet rates;
  if (loadRatesAtStartup(folder, messages, rates).status == LoadStatus::Loaded) return rates;
  messages.show({"Hata", "", MessageIcon::Error});
  return std::nullopt;
}

int runCommandLine(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    out << kUsage;
    return 0;
  }
  if (args[0] == "--version") {
    out << "zelvo " ZELVO_VERSION "\n";
    return 0;
  }
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  if (args[0] == "rates") return runRatesCommand(rest, out, err);
  if (args[0] == "calc") return runCalcCommand(rest, in, out, err);
  if (args[0] == "archive") return runArchiveCommand(rest, out, err);
  err << "Bilinmeyen komut: " << args[0] << "\n\n" << kUsage;
  return 2;
}

}  // namespace zelvo
