#pragma once
// The system's own plain-text form of a rate set (sonuc.ini, elsonuc.ini, archive
// files): 18 currency lines laid out like the central bank page's rows, then, except in
// sonuc.ini, one last line with the date and time. Lines end in CR LF on disk; the
// readers also take LF alone and CR CR LF.
//
// The readers are positional: every file has exactly 133 whitespace-separated words
// before its last line, and each value is known by its word number.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "rates/rate_set.h"

namespace zelvo {

inline constexpr int kRateFileWords = 133;

// Words longer than this are cut to it when a rate file is read.
inline constexpr std::size_t kRateFileWordBuffer = 99;

enum class UnitColumn {
  FromSet,  // sonuc.ini: the set's own units
  AllOnes,  // elsonuc.ini: "1" for every currency, whatever the set holds
};

// The 18 currency lines. A value (or unit) that is empty, no rate, is written as the
// word "-" (rates/no_rate.h), and a value that fills its column still gets one blank
// before it, so every line keeps its word count; values that fit end exactly in columns
// 48, 62, 78 and 91. A set with every rate is written exactly as Zelvo 1.07b wrote it.
std::string formatRateLines(const RateSet& set, UnitColumn units);

// "El ile 27/08/2004  15:30" followed by CR LF, from a local time.
std::string formatManualLastLine(const std::tm& localTime);

// "T.C.M.B <dateText> <timeText>" followed by CR LF.
std::string formatCentralBankLastLine(const RateSet& set);

// sonuc.ini: the 18 lines with the set's units, no last line. A file that already
// holds exactly these bytes is not rewritten.
bool writeRateFile(const std::filesystem::path& path, const RateSet& set);

// elsonuc.ini: the 18 lines with unit "1", then the manual last line for `localTime`.
bool writeManualRateFile(const std::filesystem::path& path, const RateSet& set,
                         const std::tm& localTime);

struct WordReadResult {
  bool opened = false;
  int wordsRead = 0;  // of the first 133; fewer means the file ended early
  bool complete() const { return opened && wordsRead == kRateFileWords; }
};

// Stores the value words among the first 133 words of `bytes` into `target`; the word
// "-" is stored as an empty text (no rate). Value positions whose word lies beyond the
// end of the text are emptied; units are not read. Files of older Zelvo versions wrote
// "0" for a missing value: that is read as "0", which every user of rates takes as no
// rate as well.
WordReadResult readValueWords(std::string_view bytes, RateSet& target);
WordReadResult readValuesByWordNumber(const std::filesystem::path& path, RateSet& target);

struct LastLine {
  std::string dateText;
  std::string timeText;
};

// Splits the file's last non-empty line (at most 199 characters of it) at its last
// blank, after dropping the line end and one trailing blank: "El ile 27/08/2004  15:30"
// gives "El ile 27/08/2004 " and "15:30". A line without a blank is all date text.
LastLine splitLastLine(std::string_view bytes);

// Nothing when the file cannot be opened.
std::optional<LastLine> readLastLine(const std::filesystem::path& path);

}  // namespace zelvo
