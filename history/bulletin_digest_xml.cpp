/*
 * Parses bulletin bytes and turns away a document that parses but holds none of our rates; the
 * digester refuses whatever that check refuses.
 */
#include "history/bulletin_digest_xml.h"

#include "rates/cp1254.h"
#include "update/bulletin_xml.h"

namespace zelvo::history {

std::optional<Bulletin> validBulletin(std::string_view bytes, std::string* whyNot) {
  std::optional<Bulletin> bulletin = readBulletinXml(bytes, whyNot);
  // A failed parse skips this branch, so whyNot keeps whatever the reader put there.
  if (bulletin && !bulletinHasOurRates(*bulletin)) {
    if (whyNot != nullptr) *whyNot = utf8ToCp1254("bültende kurlarımızdan hiçbiri yok");
    return std::nullopt;
  }
  return bulletin;
}

std::optional<DigestedBulletin> digestBulletinXml(const std::string& bytes) {
  const std::optional<Bulletin> bulletin = validBulletin(bytes);
  if (!bulletin) return std::nullopt;
  return digestOf(*bulletin);
}

}  // namespace zelvo::history
