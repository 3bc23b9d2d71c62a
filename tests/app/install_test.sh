#!/bin/sh
# `cmake --install` end to end: the installed tree holds the executable, its window
# module, the launcher, the icons, the AppStream file, the manual page and the package's
# documents; moved to another prefix it still finds its module, opens the window
# (offscreen), calculates, and writes nothing into the prefix.
set -eu
build=$1
id=io.github.zelvo.Zelvo
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cmake --install "$build" --prefix "$home/prefix" > "$home/install.log"
mv "$home/prefix" "$home/moved"
prefix=$home/moved

for file in bin/zelvo "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
            "share/icons/hicolor/scalable/apps/$id.svg" share/man/man1/zelvo.1.gz \
            share/doc/zelvo/copyright share/doc/zelvo/changelog.gz \
            lib/systemd/user/zelvo-update.service lib/systemd/user/zelvo-update.timer; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
for size in 16 24 32 48 64 128 256; do
  [ -f "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png" ] || { echo "no icon at $size"; exit 1; }
done
[ "$(find "$prefix" -name zelvo_window.so | wc -l)" = 1 ]
[ ! -e "$prefix/bin/zelvo_window.so" ] || { echo "the module must not lie beside bin/zelvo"; exit 1; }
# The window loads the socket client's module from its own folder.
[ "$(dirname "$(find "$prefix" -name zelvo_socket.so)")" = "$(dirname "$(find "$prefix" -name zelvo_window.so)")" ] ||
  { echo "zelvo_socket.so must lie beside zelvo_window.so"; exit 1; }
find "$prefix" | sort > "$home/before"

mkdir -p "$home/config/Brelix"
printf '[General]\nKabul=1\n' > "$home/config/Brelix/Zelvo 1.07b+.ini"
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home" HOME="$home"
"$prefix/bin/zelvo" --version | grep -q '^zelvo '
QT_QPA_PLATFORM=offscreen "$prefix/bin/zelvo" --workdir "$home/work" --screenshot "$home/shot.png" \
  2> "$home/err" || { cat "$home/err"; exit 1; }
[ "$(head -c 8 "$home/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]
[ "$("$prefix/bin/zelvo" calc 2USD= --workdir "$home/work")" = 2,992,288TRL ]

find "$prefix" | sort > "$home/after"
cmp -s "$home/before" "$home/after" || { echo "written into the prefix:"; diff "$home/before" "$home/after"; exit 1; }
echo ok
