#pragma once
// A bulletin as the rates the calculator and the panel use, made the way an update
// makes them: the bulletin's page (bulletinPage) read by the page reader, so that a
// dated bulletin and the stored page of the same bulletin give the same set. An
// old-lira bulletin (before 2005) stays in old lira: the calculator computes in the
// bulletin's own lira, as after an update from it.

#include "rates/page_parser.h"
#include "rates/rate_set.h"
#include "update/bulletin.h"

namespace zelvo {

// The rates of `bulletin` as the bank's (source TCMB), with its dates, its number
// (empty when the bulletin has none or one not of the usual form) and its currencies
// beyond the 18. `report`, when
// given, lists the currencies the bulletin does not give.
RateSet bulletinRates(const Bulletin& bulletin, PageReport* report = nullptr);

}  // namespace zelvo
