/*
 * Keeps the page and its bulletin on disk as a checkable pair and loads the rates from what was
 * written. storeAndLoad writes the bulletin, then the page ending in a record of it;
 * storedBulletinFiles later rebuilds that record from the bulletin's bytes and compares. Writer
 * and checker share bulletinRecordLine, so a change to its format makes pairs already on disk stop
 * matching.
 */
#include "update/stored_update.h"

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"
#include "rates/page_parser.h"
#include "rates/startup_load.h"

namespace zelvo {
namespace {

Message writeFailure(const char* file, const FileFailure& failure) {
  return {std::string(file) + utf8ToCp1254(" yazılamadı: ") + failureReason(failure) +
              utf8ToCp1254("\nKurlar değiştirilmedi."),
          "Hata", MessageIcon::Error};
}

// Puts a file back as it was before this update: its old bytes, or no file.
void putBack(const std::filesystem::path& path, const std::optional<std::string>& old) {
  std::error_code ignored;
  if (old)
    writeFileAtomically(path, *old);
  else
    std::filesystem::remove(path, ignored);
}

std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char byte : bytes) {
    // Without the cast a signed char from 0x80 up would be sign-extended and flip the upper bits
    // too, giving another digest on such platforms.
    hash ^= static_cast<unsigned char>(byte);
    // Unsigned overflow wraps modulo 2 to the 64th, which the hash relies on.
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace

std::string bulletinRecordLine(std::string_view bulletinXml) {
  // Sixteen hex digits and the terminating zero; the zero padding keeps the length fixed.
  char digest[17];
  std::snprintf(digest, sizeof digest, "%016" PRIx64, fnv1a64(bulletinXml));
  return "<!-- " + std::string(kBulletinFile) + ": " + std::to_string(bulletinXml.size()) +
         utf8ToCp1254(" bayt, özet ") + digest + " -->\r\n";
}

StoredBulletinFiles storedBulletinFiles(const std::filesystem::path& folder) {
  StoredBulletinFiles files;
  files.bulletin = readFileBytes(folder / kBulletinFile);
  const std::optional<std::string> page = readFileBytes(folder / kStoredPageFile);
  if (!page) return files;
  // The record is the last line: "<!-- kur.xml: " ... " -->" CR LF.
  std::string_view last(*page);
  // The file's own final line end goes first, otherwise the search below would stop at it and find
  // an empty last line.
  if (last.ends_with("\r\n")) last.remove_suffix(2);
  last.remove_prefix(last.rfind('\n') == std::string_view::npos ? 0 : last.rfind('\n') + 1);
  files.recorded = last.starts_with("<!-- " + std::string(kBulletinFile) + ": ") && last.ends_with(" -->");
  // recorded tests only the frame of the line. Here the whole line is rebuilt and compared, so
  // size and digest never have to be parsed.
  files.matches = files.recorded && files.bulletin && page->ends_with(bulletinRecordLine(*files.bulletin));
  return files;
}

std::optional<std::string> storedBulletin(const std::filesystem::path& folder) {
  StoredBulletinFiles files = storedBulletinFiles(folder);
  if (!files.matches) return std::nullopt;
  return std::move(files.bulletin);
}

std::string collectedText(std::string_view address, std::string_view page) {
  return "Trying " + std::string(address) + "\r\n" + withCrLfLines(page);
}

std::string withCrLfLines(std::string_view page) {
  std::string text;
  text.reserve(page.size() + page.size() / 16 + 2);
  std::size_t start = 0;
  while (start < page.size()) {
    std::size_t end = page.find('\n', start);
    // For "a", CR, LF, "b" the first line ends at 2 and loses its CR; the second finds no LF, ends
    // at size 4, and start becomes 5, which ends the loop.
    if (end == std::string_view::npos) end = page.size();
    std::string_view line = page.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    text += line;
    text += "\r\n";
    start = end + 1;
  }
  return text;
}

std::optional<Message> storeAndLoad(const std::filesystem::path& folder, const StoredUpdate& update,
                                    MessageSink& notes, RateSet& rates) {
  const std::filesystem::path pagePath = folder / kStoredPageFile;
  const std::filesystem::path bulletinPath = folder / kBulletinFile;
  if (update.bulletinXml) {
    const std::optional<std::string> oldBulletin = readFileBytes(bulletinPath);
    if (const FileWrite write = writeFileAtomically(bulletinPath, *update.bulletinXml); !write)
      return writeFailure(kBulletinFile, write.failure);
    std::string page = update.storedPage;
    // The record must begin a line of its own, or storedBulletinFiles would not see its opening at
    // the start of the last line.
    if (!page.empty() && page.back() != '\n') page += "\r\n";
    page += bulletinRecordLine(*update.bulletinXml);
    if (const FileWrite write = writeFileAtomically(pagePath, page); !write) {
      putBack(bulletinPath, oldBulletin);
      return writeFailure(kStoredPageFile, write.failure);
    }
  } else {
    // The page is written before the bulletin is removed, so if this write fails the old pair is
    // still there and still matches.
    if (const FileWrite write = writeFileAtomically(pagePath, update.storedPage); !write)
      return writeFailure(kStoredPageFile, write.failure);
    // Without a record in kur.raw a kur.xml left here counts as absent all the same.
    std::error_code ignored;
    std::filesystem::remove(bulletinPath, ignored);
  }
  // Loading goes into a separate set, so the caller's rates are replaced only after a complete
  // load.
  RateSet loaded;
  if (loadCentralBankRates(folder, notes, loaded).status != LoadStatus::Loaded)
    return Message{unreadableFileMessage(pagePath, utf8ToCp1254("yeni yazılan dosya okunamadı")), "Hata",
                   MessageIcon::Error};
  rates = std::move(loaded);
  return std::nullopt;
}

}  // namespace zelvo
