#!/bin/sh
# The include graph follows the floor table of docs/architecture.md: every include of a
# product file points to its own floor or below, the two uses (cli/ and window/) never
# include each other, and Qt stays where the table puts it (qt/ subfolders, window/,
# platform/, and resources/, which builds on platform/). The compiler cannot see a
# backward include of a header that needs no library, since every folder shares one
# include root; this check reads every include.
set -eu
cd "${1:-$(dirname "$0")/..}"

folders=
for folder in app cli window command calc update manual archive history platform resources rates decimal time; do
  [ -d "$folder" ] && folders="$folders $folder"
done
# shellcheck disable=SC2086
find $folders \( -name '*.cpp' -o -name '*.h' \) -print | sort | xargs awk '
  BEGIN {
    split("app:5 cli:4 window:4 command:3 calc:2 update:2 manual:2 archive:2 history:2 platform:2 resources:2 rates:1 decimal:1 time:1", pairs, " ")
    for (i in pairs) { split(pairs[i], p, ":"); floor[p[1]] = p[2] }
  }
  function qtAllowed(path) { return path ~ /\/qt\// || path ~ /^(window|platform|resources)\// }
  function fail(why) { printf "%s:%d: #include %s: %s\n", FILENAME, FNR, target, why; failed = 1 }
  /^[ \t]*#[ \t]*include[ \t]*["<]/ {
    target = $0
    sub(/^[^"<]*["<]/, "", target); sub(/[">].*$/, "", target)
    from = FILENAME; sub(/\/.*/, "", from)
    if (target ~ /^Q/) {
      if (!qtAllowed(FILENAME)) fail("Qt outside qt/, window/, platform/ and resources/")
      next
    }
    if (target !~ /\//) next
    to = target; sub(/\/.*/, "", to)
    if (!(to in floor)) next  # a system header in a folder (sys/, netinet/)
    if (floor[to] > floor[from]) fail(from "/ (floor " floor[from] ") includes " to "/ (floor " floor[to] ")")
    else if ((from == "cli" && to == "window") || (from == "window" && to == "cli")) fail("cli/ and window/ never include each other")
    else if (!qtAllowed(FILENAME) && qtAllowed(target)) fail("a file without Qt includes a Qt layer")
  }
  END { exit failed }
'
echo "every include points down the floor table"
