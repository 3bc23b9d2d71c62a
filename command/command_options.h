#pragma once
// What the commands (cli/) and the window (window/) share: the options every command takes, the working folder and the rates they
// choose, and text from files made safe for a terminal.

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo {

// "Hata: argüman geçerli UTF-8 değil: 1USD??2EUR=" for the first argument that is meant
// as text and is not well-formed UTF-8, or empty. Values of --workdir and --screenshot
// are file names, bytes on this system, and are not checked.
std::string malformedArgumentMessage(const std::vector<std::string>& args);

// The text (code page 1254) with every control character (bytes below 0x20 and 0x7F)
// replaced by "?", LF kept where `keepLineBreaks`: text from files reaches the terminal
// without moving its cursor or clearing its screen.
std::string withoutControlCharacters(std::string_view cp1254, bool keepLineBreaks);

// Messages as "caption: text" lines in UTF-8, control characters replaced (line breaks
// kept); an empty caption becomes "zelvo".
class StreamSink : public MessageSink {
 public:
  explicit StreamSink(std::ostream& stream) : stream_(stream) {}
  void show(const Message& message) override;

 private:
  std::ostream& stream_;
};

// Options shared by every command.
struct CommonOptions {
  std::optional<std::string> workdir;
  // Where the rates come from: "--source bank" (the stored bank page, the default) or
  // "--source manual" (elsonuc.ini, with the units after manual entry).
  RateSource ratesFrom = RateSource::TCMB;
  // "--archive FILE": an archived set instead (as typed, UTF-8), "T27082004-1.ars" or
  // "Arşiv/T27082004-1.ars"; only files of the archive folder are opened.
  std::optional<std::string> archiveFile;
  std::vector<std::string> rest;  // what the command itself has to understand
  std::string error;              // set when an option is malformed
};
CommonOptions parseCommonOptions(const std::vector<std::string>& args);

// Resolves and creates the working folder; nothing (after a message on err) on failure.
std::optional<std::filesystem::path> openWorkingFolder(const CommonOptions& options,
                                                       std::ostream& err);

// The rates the options choose, with every message on err; nothing (after its message)
// when they cannot be loaded. The bank's are loaded as start-up loads them (a message
// naming the file and the reason when the stored page exists but cannot be read, or can
// be neither found nor created), with the further currencies of the stored bulletin
// (kur.xml); the manual ones as the menu item
// "El ile Belirlenmiş Değerler" loads them.
std::optional<RateSet> loadCommandRates(const std::filesystem::path& folder,
                                        const CommonOptions& options, std::ostream& err);

// The rates of archive file `typed` (UTF-8: "T27082004-1.ars" or "Arşiv/T27082004-1.ars"),
// read as "Aç" reads them; nothing after the message when it is refused or unreadable.
std::optional<RateSet> loadArchivedRates(const std::filesystem::path& folder,
                                         const std::string& typed, MessageSink& messages);

}  // namespace zelvo
