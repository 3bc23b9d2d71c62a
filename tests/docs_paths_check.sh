#!/usr/bin/env bash
# Every repository path that README.md, docs/*.md and the folders' README.md files name
# in backquotes (`update/bulletin_xml.cpp`, `qt/http_fetch.h` in update/README.md) exists,
# so the map stays true when files move. Addresses, installed paths and build outputs are
# not repository paths: only names that start with one of the repository's folders count.
# And every top-level folder has its README.md and is named in docs/architecture.md.
# Usage: docs_paths_check.sh SOURCE_DIR
set -euo pipefail
cd "$1"
folders=$(find . -mindepth 1 -maxdepth 1 -type d ! -name '.git' ! -name 'build*' -printf '%f\n')
status=0
for doc in README.md docs/*.md */README.md */*/README.md; do
  [ -f "$doc" ] || continue
  here=$(dirname "$doc")
  while read -r path; do
    first=${path%%/*}
    case $first in build*|..|.) continue ;; esac
    # A program or module named without its extension: its source counts.
    if compgen -G "$here/$path*" >/dev/null || compgen -G "$path*" >/dev/null; then continue; fi
    # A folder's README may name its own files by their path inside the folder.
    if [ -e "$here/$first" ] || grep -qx -- "$first" <<<"$folders"; then
      echo "$doc names $path, which does not exist" >&2
      status=1
    fi
  done < <(grep -ohE '`[A-Za-z0-9_.-]+(/[A-Za-z0-9_.*-]+)+`' "$doc" | tr -d '`' | grep -v '\*' | sort -u)
done
for folder in $folders; do
  [ -f "$folder/README.md" ] || { echo "$folder/ has no README.md" >&2; status=1; }
  grep -qF -- "\`$folder/\`" docs/architecture.md || { echo "docs/architecture.md does not name \`$folder/\`" >&2; status=1; }
done
exit $status
