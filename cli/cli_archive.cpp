/*
 * Prints the archive index as a table or stores the current rates as a new archive. Both uses
 * share the option check and the opening of the working folder, then part: listing builds its
 * whole table before printing it, saving loads a rate set, archives it and reports the outcome.
 * The table is held in code page 1254 and becomes UTF-8 only when it is complete, which lets
 * column widths be counted in bytes.
 */
#include "cli/cli_archive.h"

#include "command/command_options.h"
#include "archive/archive_files.h"
#include "archive/archive_index.h"
#include "archive/archive_paths.h"
#include "archive/archive_store.h"
#include "archive/archive_texts.h"
#include "rates/cp1254.h"

namespace zelvo {
namespace {

constexpr const char* kArchiveUsage =
    "Kullanım: zelvo archive list [--workdir KLASÖR]\n"
    "          zelvo archive save [--source bank|manual] [--workdir KLASÖR]\n";

// Counts bytes, which are columns only in a single-byte encoding, so it has to run before the
// conversion to UTF-8. A text of 10 bytes at width 12 gets 2 spaces; one as wide as the column or
// wider comes back uncut.
std::string padRight(std::string text, std::size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Shows "Bilgiler Arşivlendi." on standard output, everything else on standard error.
class SaveSink : public MessageSink {
 public:
  SaveSink(std::ostream& out, std::ostream& err) : out_(out), errors_(err) {}
  void show(const Message& message) override {
    if (message.icon == MessageIcon::Information)
      out_ << cp1254ToUtf8(message.text) << '\n';
    else
      errors_.show(message);
  }

 private:
  std::ostream& out_;
  StreamSink errors_;
};

}  // namespace

std::optional<std::string> formatArchiveTable(const std::filesystem::path& folder,
                                              MessageSink& messages) {
  const archive::IndexContent index = archive::loadIndex(folder);
  // Told before the status is tested, so the reason for a missing table is shown.
  archive::tell(index, messages);
  if (index.status != ReadStatus::Read) return std::nullopt;
  // index.dat is a text file anyone can edit: its bytes reach the terminal only with
  // their control characters replaced, so a line cannot clear the screen or retitle it.
  const auto fromFile = [](const std::string& text) { return withoutControlCharacters(text, false); };
  // The widths 12 and 9 used for the rows match this heading: "Tarih" with 7 spaces, "Kaynak" with
  // 3.
  std::string table = utf8ToCp1254("Tarih       Kaynak   Dosya\n");
  for (const archive::IndexEntry& entry : index.entries) {
    if (entry.file.empty())
      table += utf8ToCp1254("(okunamayan satır) ") + fromFile(entry.line) + '\n';
    else
      table += padRight(fromFile(entry.date), 12) + padRight(fromFile(entry.source), 9) +
               fromFile(entry.file) + '\n';
  }
  return cp1254ToUtf8(table);
}

int runArchiveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const CommonOptions options = parseCommonOptions(args);
  const bool list = options.rest.size() == 1 && options.rest[0] == "list";
  const bool save = options.rest.size() == 1 && options.rest[0] == "save";
  // Listing reads no rates, so a source other than the bank's is refused with it.
  if (!options.error.empty() || options.archiveFile || (!list && !save) ||
      (list && options.ratesFrom != RateSource::TCMB)) {
    err << (options.error.empty() ? std::string("Beklenmeyen argüman") : options.error) << '\n'
        << kArchiveUsage;
    return 2;
  }
  const std::optional<std::filesystem::path> folder = openWorkingFolder(options, err);
  if (!folder) return 1;
  if (list) {
    StreamSink messages(err);
    const std::optional<std::string> table = formatArchiveTable(*folder, messages);
    if (!table) return 1;
    out << *table;
    return 0;
  }
  const std::optional<RateSet> rates = loadCommandRates(*folder, options, err);
  if (!rates) return 1;
  SaveSink messages(out, err);
  const archive::SaveOutcome saved = archive::ArchiveCurrentRates(*folder, *rates);
  archive::tell(saved, messages);
  // The outcome has been told by now whatever the ending; only a saved one adds the file name on
  // standard output.
  if (saved.ending != archive::SaveOutcome::Ending::Saved) return 1;
  out << cp1254ToUtf8(saved.file) << '\n';
  return 0;
}

}  // namespace zelvo
