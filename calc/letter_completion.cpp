/*
 * Turns one typed key into the rest of a currency code by searching small constant tables. How
 * many letters already stand picks the function: none, one or two, and the third-letter case goes
 * furthest, trying the key's own row and then other keys' rows until one decides. There is no
 * state, and the returned views point at string literals, so they stay valid. An empty view means
 * that the key inserts nothing.
 */
#include "calc/letter_completion.h"

#include <array>

namespace zelvo::calc {
namespace {

// What foldKey makes of a typed ı: 0xFD - 32 = 0xDD. The second- and third-letter tables have no
// rule for it.
constexpr unsigned char kCapitalDottedI = 0xDD;  // İ

struct SecondRule {
  unsigned char key;
  unsigned char first;
  std::string_view inserted;
};

// Each key and first letter pair occurs once, so the order of rules is free. The text replaces the
// key rather than following it: Y after J inserts "PY", giving JPY.
constexpr std::array<SecondRule, 20> kSecondRules = {{
    {'A', 'C', "AD"}, {'A', 'S', "AR"}, {'B', 'G', "BP"}, {'E', 'S', "EK"},
    {'G', 'B', "GL"}, {'H', 'C', "HF"}, {'K', 'D', "KK"}, {'L', 'I', "LS"},
    {'O', 'J', "OD"}, {'O', 'N', "OK"}, {'O', 'R', "OL"}, {'P', 'J', "PY"},
    {'R', 'I', "RR"}, {'R', 'T', "RL"}, {'S', 'U', "SD"}, {'U', 'E', "UR"},
    {'U', 'A', "UD"}, {'W', 'K', "WD"}, {'Y', 'S', "YP"}, {'Y', 'J', "PY"},
}};

// The inserted letter may differ from the key: K after SY inserts "P".
struct ThirdRule {
  unsigned char key;
  unsigned char first;
  unsigned char second;
  std::string_view inserted;
};

// Rows by key, each in the order its rules are tried.
constexpr std::array<ThirdRule, 25> kThirdRules = {{
    {'D', 'U', 'S', "D"}, {'D', 'A', 'U', "D"}, {'D', 'J', 'O', "D"}, {'D', 'K', 'W', "D"},
    {'D', 'C', 'A', "D"}, {'D', 'C', 'H', "F"},
    {'K', 'D', 'K', "K"}, {'K', 'S', 'E', "K"}, {'K', 'S', 'Y', "P"}, {'K', 'S', 'A', "R"},
    {'K', 'N', 'O', "K"},
    {'P', 'S', 'Y', "P"}, {'P', 'S', 'A', "R"}, {'P', 'G', 'B', "P"},
    {'R', 'E', 'U', "R"}, {'R', 'S', 'A', "R"}, {'R', 'I', 'R', "R"}, {'R', 'I', 'L', "S"},
    {'S', 'I', 'L', "S"},
    {'L', 'R', 'O', "L"}, {'L', 'B', 'G', "L"}, {'L', 'T', 'R', "L"}, {'L', 'C', 'H', "F"},
    {'F', 'C', 'H', "F"},
    {'Y', 'J', 'P', "Y"},
}};

// A row that names none of the rules' first letters hands over to these rows, in turn.
struct ThirdFallback {
  unsigned char key;
  std::string_view rows;
};

// Order matters, since the first row that names the first letter ends the search. D after SE
// reaches row K, which inserts "K"; with P tried earlier, row P would name S without E and insert
// nothing.
constexpr std::array<ThirdFallback, 5> kThirdFallbacks = {{
    {'D', "KPRL"}, {'K', "PRL"}, {'P', "RL"}, {'R', "L"}, {'S', "L"},
}};

bool hasRow(unsigned char key) {
  for (const ThirdRule& rule : kThirdRules)
    if (rule.key == key) return true;
  return false;
}

// Whether the row of `key` decides for this first letter (it names it in a rule), and
// what it then inserts: the matching rule's letter, or nothing when the second letter
// fits none of them.
bool rowDecides(unsigned char key, unsigned char first, unsigned char second,
                std::string_view& inserted) {
  bool namesFirst = false;
  for (const ThirdRule& rule : kThirdRules) {
    // A mismatch must not end the loop, as a row can name a first letter several times: K has S
    // with E, Y and A.
    if (rule.key != key || rule.first != first) continue;
    namesFirst = true;
    if (rule.second == second) {
      inserted = rule.inserted;
      return true;
    }
  }
  inserted = {};
  return namesFirst;
}

std::string_view fallbackRows(unsigned char key) {
  for (const ThirdFallback& f : kThirdFallbacks)
    if (f.key == key) return f.rows;
  return {};
}

}  // namespace

std::string_view firstLetterCompletion(unsigned char key) {
  switch (key) {
    case 'A': return "AUD";
    case 'B': return "BGL";
    case 'C': return "C";
    case 'D': return "DKK";
    case 'E': return "EUR";
    case 'G': return "GBP";
    case 'I': return "I";
    case kCapitalDottedI: return "I";
    case 'J': return "J";
    case 'K': return "KWD";
    case 'N': return "NOK";
    case 'R': return "ROL";
    case 'S': return "S";
    case 'T': return "TRL";
    case 'U': return "USD";
    default: return {};
  }
}

std::string_view secondLetterCompletion(unsigned char first, unsigned char key) {
  for (const SecondRule& rule : kSecondRules)
    if (rule.key == key && rule.first == first) return rule.inserted;
  return {};
}

std::string_view thirdLetterCompletion(unsigned char first, unsigned char second,
                                       unsigned char key) {
  if (!hasRow(key)) return {};
  std::string_view inserted;
  // A true result with empty text also stops here, so the fallback rows cannot override a row that
  // names the first letter.
  if (rowDecides(key, first, second, inserted)) return inserted;
  // D after RO finds no R in rows D, K, P and R, then row L inserts "L" for ROL.
  for (char row : fallbackRows(key))
    if (rowDecides(static_cast<unsigned char>(row), first, second, inserted)) return inserted;
  return {};
}

}  // namespace zelvo::calc
