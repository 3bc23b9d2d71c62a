#!/usr/bin/env bash
# Product sources classify and case-map characters with rates/ascii.h only: the <cctype>
# functions follow the process locale, and in Turkish tolower('I') is not 'i'.
# Usage: ascii_only_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
folders=(app cli command calc update manual archive history rates decimal time platform window resources fuzz)
pattern='#include <(cctype|ctype\.h|cwctype|wctype\.h)>|std::(is(alnum|alpha|blank|cntrl|digit|graph|lower|print|punct|space|upper|xdigit)|to(lower|upper))\b|(^|[^_A-Za-z0-9:.>])(is(alnum|alpha|cntrl|digit|graph|print|punct|space|xdigit)|tolower|toupper|strcasecmp|strncasecmp)[[:space:]]*\('
if found=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "${folders[@]}" | grep -v '^rates/ascii\.h:'); then
  echo "Locale-dependent character functions; use rates/ascii.h instead:" >&2
  echo "$found" >&2
  exit 1
fi
