#pragma once
// The rate kind and the result currency as the commands take them (`zelvo calc --kind
// --result`, `zelvo history --kind`).

#include <optional>
#include <string>

#include "rates/rate_set.h"

namespace zelvo {

// Upper case without Turkish letters, "-" and "_" read as blanks: "efektif-alış" and
// "EFEKTİF ALIŞ" both become "EFEKTIF ALIS" (code page 1254).
std::string foldName(const std::string& cp1254);

// The rate kind named by "0".."3" (RateType order) or a kind name ("EFEKTİF ALIŞ",
// "efektif-alis", "SATIS", ...), or nothing.
std::optional<RateType> parseRateKind(const std::string& utf8);

// "TRL" or one of the 18 codes, in any case, as its upper-case code; nothing for any
// other text.
std::optional<std::string> parseResultCurrency(const std::string& utf8);

}  // namespace zelvo
