#include "update/stored_extras.h"

#include "rates/page_parser.h"
#include "update/stored_update.h"

namespace zelvo {

RateSet bulletinRateSet(const Bulletin& bulletin) {
  RateSet rates;
  const std::string page = bulletinPage(bulletin);
  parsePageRates(page, rates);
  parsePageDates(page, rates);
  addBulletinExtras(bulletin, rates);
  return rates;
}

bool addStoredBulletinExtras(const std::filesystem::path& folder, BulletinReader read,
                             RateSet& rates) {
  rates.further.clear();
  if (read == nullptr) return false;
  const std::optional<std::string> bytes = storedBulletin(folder);
  if (!bytes) return false;
  const std::optional<Bulletin> bulletin = read(*bytes);
  if (!bulletin) return false;
  addBulletinExtras(*bulletin, rates);
  return true;
}

}  // namespace zelvo
