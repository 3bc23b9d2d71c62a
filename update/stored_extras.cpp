#include "update/stored_extras.h"

#include "update/bulletin_xml.h"
#include "update/stored_update.h"

namespace zelvo {

bool addStoredBulletinExtras(const std::filesystem::path& folder, RateSet& rates) {
  rates.further.clear();
  const std::optional<std::string> bytes = storedBulletin(folder);
  if (!bytes) return false;
  const std::optional<Bulletin> bulletin = readBulletinXml(*bytes, nullptr);
  if (!bulletin) return false;
  addBulletinExtras(*bulletin, rates);
  return true;
}

}  // namespace zelvo
