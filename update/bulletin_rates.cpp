/*
 * Writes the bulletin as a page and parses that back into a set; the extras are added last,
 * straight from the bulletin.
 */
#include "update/bulletin_rates.h"

namespace zelvo {

RateSet bulletinRates(const Bulletin& bulletin, PageReport* report) {
  const std::string page = bulletinPage(bulletin);
  RateSet rates;
  const PageReport read = parsePageRates(page, rates);
  parsePageDates(page, rates);
  rates.bulletinNumber = parseBulletinNumber(page);
  addBulletinExtras(bulletin, rates);
  rates.source = RateSource::TCMB;
  if (report != nullptr) *report = read;
  return rates;
}

}  // namespace zelvo
