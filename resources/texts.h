#pragma once
// The fixed texts of the about, help and terms dialogs, in code page 1254 with CR LF
// line breaks.

#include <array>
#include <string>

namespace zelvo {

// Usage ("KULLANIM:"), the calculation area, the menus, and how to reach us; each part
// carries its own leading blank lines.
const std::array<std::string, 4>& helpTextParts();

// The four parts joined with nothing between them, as the help dialog shows them.
std::string helpText();

// The terms of use that the terms dialog shows.
const std::string& termsText();

// The about box's credit line, set when it opens.
const std::string& aboutCreditLine();

}  // namespace zelvo
