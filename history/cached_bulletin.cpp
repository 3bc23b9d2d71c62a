/*
 * Reads one cached file and passes its bytes to validBulletin; the reason given comes from
 * whichever of the two steps failed.
 */
#include "history/cached_bulletin.h"

#include "history/bulletin_digest_xml.h"
#include "rates/cp1254.h"
#include "rates/file_io.h"
#include "rates/file_texts.h"

namespace zelvo::history {

// whyNot must not be null: a failed read writes through it untested.
std::optional<Bulletin> readCachedBulletin(const std::filesystem::path& file, std::string* whyNot) {
  const FileContent content = readTextFile(file);
  if (content.status != ReadStatus::Read) {
    *whyNot = content.status == ReadStatus::Missing ? utf8ToCp1254("dosya yok") : failureReason(content.failure);
    return std::nullopt;
  }
  return validBulletin(content.bytes, whyNot);
}

}  // namespace zelvo::history
