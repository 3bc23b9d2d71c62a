/*
 * Fills in what the stored bulletin adds to loaded rates, depending on how the folder's two files
 * fit together.
 */
#include "update/stored_extras.h"

#include "update/bulletin_xml.h"
#include "update/stored_update.h"

namespace zelvo {

FurtherSource addStoredBulletinExtras(const std::filesystem::path& folder, RateSet& rates) {
  rates.clearFurther();
  const StoredBulletinFiles files = storedBulletinFiles(folder);
  // matches implies that the bulletin's bytes are present, so they can be dereferenced here.
  if (files.matches) {
    if (const std::optional<Bulletin> bulletin = readBulletinXml(*files.bulletin, nullptr)) {
      addBulletinExtras(*bulletin, rates);
    } else {
      rates.furtherSource = FurtherSource::Unreadable;
    }
  } else if (files.recorded || files.bulletin) {
    rates.furtherSource = FurtherSource::NotRecorded;
    if (files.bulletin)
      if (const std::optional<Bulletin> bulletin = readBulletinXml(*files.bulletin, nullptr))
        for (const FurtherCurrency& f : furtherCurrencies(*bulletin)) rates.withheldFurther.push_back(f.code);
  }
  // With neither a record nor a bulletin no branch ran, and the value is the one clearFurther
  // left.
  return rates.furtherSource;
}

}  // namespace zelvo
