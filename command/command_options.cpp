/*
 * Parses the options that commands share and loads the rates they choose. parseCommonOptions keeps
 * what it recognises and passes the other arguments on in rest; it stops at the first malformed
 * option, so error has to be checked before the other fields are used. loadCommandRates then takes
 * the rates from an archive file, the manual file or the stored bank page. Problems met while
 * loading are reported through a StreamSink, which turns code page 1254 into UTF-8 for the
 * terminal.
 */
#include "command/command_options.h"
#include "update/stored_extras.h"

#include "archive/archive_files.h"
#include "archive/archive_paths.h"
#include "archive/archive_texts.h"
#include "command/working_folder.h"
#include "manual/manual_file.h"
#include "rates/cp1254.h"
#include "rates/startup_load.h"

namespace zelvo {
namespace {

// The rate sources a command can be given with --source.
std::optional<RateSource> ratesSourceNamed(const std::string& name) {
  // An empty name, from "--source=" or a final "--source", matches neither and so ends in the
  // error of parseCommonOptions.
  if (name == "bank") return RateSource::TCMB;
  if (name == "manual") return RateSource::Manual;
  return std::nullopt;
}

}  // namespace

std::string malformedArgumentMessage(const std::vector<std::string>& args) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    // Steps over the value so that a file name of arbitrary bytes is not tested. As the last
    // argument the option has no value, and the word itself is checked like the others.
    if ((args[i] == "--workdir" || args[i] == "--screenshot") && i + 1 < args.size()) {
      ++i;
      continue;
    }
    if (args[i].starts_with("--workdir=") || isValidUtf8(args[i])) continue;
    // Going to code page 1254 and back makes the printed argument well-formed UTF-8 although the
    // typed one is not.
    return "Hata: argüman geçerli UTF-8 değil: " +
           cp1254ToUtf8(withoutControlCharacters(utf8ToCp1254(args[i]), false));
  }
  return {};
}

std::string withoutControlCharacters(std::string_view cp1254, bool keepLineBreaks) {
  std::string text(cp1254);
  for (char& ch : text) {
    // Where char is signed, letters from 0x80 up would be negative without this cast, count as
    // below 0x20 and turn into "?".
    const auto byte = static_cast<unsigned char>(ch);
    if ((byte < 0x20 && !(keepLineBreaks && ch == '\n')) || byte == 0x7F) ch = '?';
  }
  return text;
}

void StreamSink::show(const Message& message) {
  const std::string caption = message.caption.empty()
                                  ? "zelvo"
                                  : cp1254ToUtf8(withoutControlCharacters(message.caption, false));
  // Control characters are replaced before the conversion, while each character is still a single
  // byte.
  stream_ << caption << ": " << cp1254ToUtf8(withoutControlCharacters(message.text, true)) << '\n';
}

CommonOptions parseCommonOptions(const std::vector<std::string>& args) {
  CommonOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--source" || args[i].starts_with("--source=")) {
      std::string name;
      // 9 is the length of "--source="; the 10 used below is that of "--archive=" and of
      // "--workdir=".
      if (args[i] != "--source") name = args[i].substr(9);
      else if (i + 1 < args.size()) name = args[++i];
      const std::optional<RateSource> source = ratesSourceNamed(name);
      if (!source) {
        options.error = "--source bank ya da manual bekliyor";
        return options;
      }
      options.ratesFrom = *source;
    } else if (args[i] == "--archive" || args[i].starts_with("--archive=")) {
      // The separate form does not take a word starting with "--" as the file name, so "--archive
      // --offline" is reported as a missing name. "--archive=" gives an empty name, which the next
      // test refuses.
      if (args[i] != "--archive") options.archiveFile = args[i].substr(10);
      else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) options.archiveFile = args[++i];
      if (!options.archiveFile || options.archiveFile->empty()) {
        options.error = "--archive bir arşiv dosyası adı bekliyor (T27082004-1.ars)";
        return options;
      }
    } else if (args[i] == "--workdir") {
      // Unlike --archive, this takes the next argument even if it starts with dashes, so a folder
      // with such a name can be given.
      if (i + 1 == args.size() || args[i + 1].empty()) {
        options.error = "--workdir bir klasör adı bekliyor";
        return options;
      }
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
  // Tested after the loop, so either option may come first. An explicit "--source bank" looks the
  // same as the default and passes.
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

std::optional<RateSet> loadArchivedRates(const std::filesystem::path& folder,
                                         const std::string& typed, MessageSink& messages) {
  const archive::ArchiveRead read =
      archive::readArchive(folder, archive::indexPathFromUserText(utf8ToCp1254(typed)));
  // Called for every ending, before the failed ones return, so a refused file has had its message
  // by then.
  archive::tell(read, messages);
  if (read.ending != archive::ArchiveRead::Ending::Read) return std::nullopt;
  // The base is a fresh RateSet, not the rates stored in the working folder.
  return archive::archivedRatesOver(RateSet(), read.rates);
}

std::optional<RateSet> loadCommandRates(const std::filesystem::path& folder,
                                        const CommonOptions& options, std::ostream& err) {
  StreamSink messages(err);
  // An archive file is tried before the source is looked at; an archive that cannot be read ends
  // the load and does not fall back to the bank's rates.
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
    // Comes after the load because it adds to the rates already in place; after a failed load
    // rates is dropped and only the problem is shown.
    addStoredBulletinExtras(folder, rates);
    return rates;
  }
  messages.show(result.problem);
  return std::nullopt;
}

}  // namespace zelvo
