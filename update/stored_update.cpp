#include "update/stored_update.h"

#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/page_parser.h"
#include "rates/startup_load.h"

namespace zelvo {
namespace {

Message writeFailure(const char* file, const std::string& reason) {
  return {std::string(file) + utf8ToCp1254(" yazılamadı: ") + reason +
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

}  // namespace

std::string collectedText(std::string_view address, std::string_view page) {
  return "Trying " + std::string(address) + "\r\n" + withCrLfLines(page);
}

std::string withCrLfLines(std::string_view page) {
  std::string text;
  text.reserve(page.size() + page.size() / 16 + 2);
  std::size_t start = 0;
  while (start < page.size()) {
    std::size_t end = page.find('\n', start);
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
  const std::optional<std::string> oldPage = readFileBytes(pagePath);
  std::string reason;
  if (!writeFileAtomically(pagePath, update.storedPage, &reason)) return writeFailure(kStoredPageFile, reason);
  if (update.bulletinXml) {
    if (!writeFileAtomically(bulletinPath, *update.bulletinXml, &reason)) {
      putBack(pagePath, oldPage);
      return writeFailure(kBulletinFile, reason);
    }
  } else {
    std::error_code ignored;
    std::filesystem::remove(bulletinPath, ignored);
  }
  RateSet loaded;
  if (loadCentralBankRates(folder, notes, loaded).status != LoadStatus::Loaded ||
      !readPageDates(pagePath, loaded))
    return Message{unreadableFileMessage(pagePath, utf8ToCp1254("yeni yazılan dosya okunamadı")), "Hata",
                   MessageIcon::Error};
  rates = std::move(loaded);
  return std::nullopt;
}

}  // namespace zelvo
