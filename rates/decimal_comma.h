#pragma once
// A number written with a decimal comma ("50,5"), as Turkish writes decimals. Zelvo reads
// a "," only as a thousands separator between groups of exactly three digits
// (commasSeparateThousands in rates/no_rate.h), so such a number is refused wherever it
// is written (a rate typed by hand, an amount in the calculation area or on the command
// line), and the refusal shows the form Zelvo reads: one hint text for all of them.

#include <optional>
#include <string>
#include <string_view>

namespace zelvo {

// "50.5" for "50,5": a text of digits with one "," between them that is not a thousands
// separator, with that comma read as a point; nothing for anything else ("1,000",
// "1,23,4", "1,", "5a,5", "1.5,5").
std::optional<std::string> decimalCommaAsPoint(std::string_view text);

// " (ondalık ayırıcı nokta: 50.5)" in code page 1254: what follows a refused number
// written with a decimal comma, given its point form.
std::string decimalPointHint(std::string_view pointForm);

}  // namespace zelvo
