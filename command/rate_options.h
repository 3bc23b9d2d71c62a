#pragma once
// The rate kind and the result currency as the commands take them (`zelvo calc --kind
// --result`, `zelvo history --kind`).

#include <optional>
#include <string>

namespace zelvo {

// Upper case without Turkish letters, "-" and "_" read as blanks: "efektif-alış" and
// "EFEKTİF ALIŞ" both become "EFEKTIF ALIS" (code page 1254).
std::string foldName(const std::string& cp1254);

// The rate kind named by "0".."3" or a kind name ("EFEKTİF ALIŞ", "efektif-alis",
// "SATIS", ...), or nothing.
std::optional<int> parseRateKind(const std::string& utf8);

// The result-currency index of "TRL" (0) or one of the 18 codes (1..18), in any case.
std::optional<int> parseResultCurrency(const std::string& utf8);

}  // namespace zelvo
