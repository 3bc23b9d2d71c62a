#pragma once
// Replacing the stored files with a checked answer (update/update_answer.h) and loading
// the new rates from them, as start-up loads them.
//
// kur.raw is the collected text: the line "Trying " plus the address, then the page.
// Every line of it ends in exactly one CR LF on disk, as the built-in page and the rate
// files do: a line that arrived with CR LF keeps one CR, a last line without a line end
// gets one. (Zelvo 1.07b stored CR CR LF; every reader treats CR as white space, so both read alike.)
//
// kur.xml keeps the bulletin exactly as it arrived, beside the page converted from it.
// The two are a pair, and kur.raw is the authority: kur.xml is written first, then
// kur.raw, whose last line records kur.xml's size and checksum (bulletinRecordLine).
// kur.xml belongs to kur.raw only while that record matches it (storedBulletin), so a
// store that fails, is killed or runs beside another between the two writes can never
// leave a kur.xml that passes for the bulletin of a different kur.raw. A page without
// the record (the classic page, the socket client's page, files of Zelvo 1.07b) has no
// bulletin; an update from the classic page also removes kur.xml.
// Each file is replaced atomically (rates/file_io.h); when kur.raw cannot be written,
// the old kur.xml is put back, so a failed store leaves both as they were.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "rates/message_sink.h"
#include "rates/rate_set.h"

namespace zelvo {

inline constexpr const char* kBulletinFile = "kur.xml";

// Each line of `text` ended by exactly one CR LF: a CR already before the LF is not
// doubled, a last line without a line end gets one.
std::string withCrLfLines(std::string_view text);

// "Trying " + address + CR LF, then withCrLfLines(page).
std::string collectedText(std::string_view address, std::string_view page);

struct StoredUpdate {
  std::string storedPage;                  // the collected text
  std::optional<std::string> bulletinXml;  // the bulletin's bytes, for the XML feed
};

// The last line of kur.raw after a bulletin update, naming the bulletin it was made
// from: "<!-- kur.xml: 7961 bayt, özet 0123456789abcdef -->" and CR LF (code page 1254;
// the checksum is FNV-1a of 64 bits over kur.xml's bytes). The page reader passes over
// it: none of its words is a currency's keyword, and it is neither an "<HR>" nor an
// "<H3>" line.
std::string bulletinRecordLine(std::string_view bulletinXml);

// What the folder holds of the pair: whether kur.raw's last line records a bulletin,
// kur.xml's bytes (when it can be read), and whether they are the ones recorded.
struct StoredBulletinFiles {
  bool recorded = false;
  std::optional<std::string> bulletin;
  bool matches = false;
};
StoredBulletinFiles storedBulletinFiles(const std::filesystem::path& folder);

// kur.xml's bytes when kur.raw's last line records exactly them; nothing when either
// file is missing or unreadable, kur.raw has no record, or kur.xml does not match it
// (then kur.xml describes no bulletin of kur.raw and counts as absent).
std::optional<std::string> storedBulletin(const std::filesystem::path& folder);

// Writes the files into `folder`, then loads kur.raw into a fresh set (rewriting
// sonuc.ini; a currency the page cannot give is named in a warning on `notes`) with its
// dates, as the bank's rates. Returns the message of a failure (caption "Hata"); then
// nothing changed and `rates` is untouched.
std::optional<Message> storeAndLoad(const std::filesystem::path& folder, const StoredUpdate& update,
                                    MessageSink& notes, RateSet& rates);

}  // namespace zelvo
