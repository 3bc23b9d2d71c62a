#!/usr/bin/env bash
# CI: makes the Debian package from the build folder the tests used (./setup.sh package),
# validates the launcher, the AppStream file, the install tree and the package, then
# installs it with apt-get, runs the installed zelvo from /usr/bin, verifies the update
# timer's units as installed and removes it again,
# checking that nothing of it stays in /usr.
#   packaging/check.sh        (as root; BUILD_DIR chooses another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
id=io.github.zelvo.Zelvo
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
step() { printf '\n== %s\n' "$*"; }

step "package"
rm -f "$build_dir"/zelvo_*.deb
./setup.sh package
debs=("$build_dir"/zelvo_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "expected one zelvo_*.deb in $build_dir"; exit 1; }
deb=$(realpath "${debs[0]}")

step "launcher and AppStream file"
# desktop-file-validate prints hints without failing on them: any output fails.
out=$(desktop-file-validate "packaging/$id.desktop" 2>&1) || true
[ -z "$out" ] || { echo "$out"; exit 1; }
appstreamcli validate --no-net --strict "packaging/$id.metainfo.xml"
dpkg-deb --extract "$deb" "$scratch/tree"
appstreamcli validate-tree --no-net "$scratch/tree"

step "lintian"
# No overrides: every warning and error is a failure.
lintian --fail-on error,warning --display-info "$deb"

step "install, run from /usr/bin, remove"
apt=(apt-get -o DPkg::Lock::Timeout=300 -y)
# Every file of the package, and its own folders (those named after it).
files=$(dpkg-deb --contents "$deb" | awk '{print $NF}' | sed 's|^\./|/|' | grep -E '[^/]$|zelvo/$')
DEBIAN_FRONTEND=noninteractive "${apt[@]}" install "$deb"
[ "$(command -v zelvo)" = /usr/bin/zelvo ]
mkdir -p "$scratch/config/Brelix"
printf '[General]\nKabul=1\n' > "$scratch/config/Brelix/Zelvo 1.07b+.ini"
(
  cd "$scratch"
  export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch"
  /usr/bin/zelvo --version
  /usr/bin/zelvo rates --workdir "$scratch/work" | grep '^USD '
  [ "$(/usr/bin/zelvo calc 2USD+5EUR= --workdir "$scratch/work")" = 12,042,463TRL ]
  QT_QPA_PLATFORM=offscreen /usr/bin/zelvo --workdir "$scratch/work" --screenshot "$scratch/shot.png" \
    --type 2USD=
  [ "$(head -c 8 "$scratch/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]
  man -w zelvo
)
step "update timer"
# systemd-analyze verify warns without failing: any output fails. The units are checked
# as installed, where their command and manual page exist.
units=(/usr/lib/systemd/user/zelvo-update.service /usr/lib/systemd/user/zelvo-update.timer)
out=$(systemd-analyze verify "${units[@]}" 2>&1) || { echo "$out"; exit 1; }
[ -z "$out" ] || { echo "$out"; exit 1; }
# Shipped disabled: nothing enables it for any user.
[ ! -e /etc/systemd/user/timers.target.wants/zelvo-update.timer ]
DEBIAN_FRONTEND=noninteractive "${apt[@]}" remove zelvo
left=0
while read -r file; do
  if [ -e "$file" ]; then echo "left after removal: $file"; left=1; fi
done <<< "$files"
[ $left -eq 0 ]
echo "packaging checks passed"
