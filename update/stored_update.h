#pragma once
// Replacing the stored files with a checked answer (update/update_answer.h) and loading
// the new rates from them, as start-up loads them.
//
// kur.raw is the collected text: the line "Trying " plus the address, then the page.
// Every line of it ends in exactly one CR LF on disk, as the built-in page and the rate
// files do: a line that arrived with CR LF keeps one CR, a last line without a line end
// gets one. (The original program wrote its CR LF through a text-mode stream, which
// stored CR CR LF; every reader treats CR as white space, so both read alike.)
//
// kur.xml keeps the bulletin exactly as it arrived, beside the page converted from it;
// an update from the classic page removes it, as it would no longer describe kur.raw.
// Each file is replaced atomically (rates/file_io.h); when the second write fails the
// first is put back, so a failed store leaves both as they were.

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

// Writes the files into `folder`, then loads kur.raw into a fresh set (rewriting
// sonuc.ini; a currency the page cannot give is named in a warning on `notes`) with its
// dates, as the bank's rates. Returns the message of a failure (caption "Hata"); then
// nothing changed and `rates` is untouched.
std::optional<Message> storeAndLoad(const std::filesystem::path& folder, const StoredUpdate& update,
                                    MessageSink& notes, RateSet& rates);

}  // namespace zelvo
