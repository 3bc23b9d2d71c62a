#!/bin/sh
# The zelvo executable end to end: the window module loads and paints (screenshot
# mode, offscreen), a missing display is reported in one line, and the command-line
# uses work without the module.
set -eu
zelvo=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$home/config/Brelix"
printf '[General]\nKabul=1\n' > "$home/config/Brelix/Zelvo 1.07b+.ini"
export XDG_CONFIG_HOME="$home/config" XDG_RUNTIME_DIR="$home"

# The loader names every library it opens (LD_DEBUG=libs): the window paints with Qt
# Widgets but without Qt Network, which only the socket client's module brings.
QT_QPA_PLATFORM=offscreen LD_DEBUG=libs "$zelvo" --workdir "$home/work" --screenshot "$home/shot.png" \
  --type '2USD=' 2> "$home/err"
grep -q 'Kur Taban Dosyası bulunamadı' "$home/err"
grep -q 'libQt6Widgets' "$home/err"
if grep -q 'libQt6Network' "$home/err"; then echo "the window must start without Qt Network"; exit 1; fi
[ "$(head -c 8 "$home/shot.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ]

if env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zelvo" --workdir "$home/work" 2> "$home/err"; then
  echo "a start without a display must fail"; exit 1
fi
grep -q "ekran bulunamadı" "$home/err"

[ "$("$zelvo" calc 2USD+5EUR= --workdir "$home/work")" = 12,042,463TRL ]

# A standard output that takes nothing fails with one message.
if "$zelvo" rates --workdir "$home/work" > /dev/full 2> "$home/err"; then
  echo "a write error on standard output must fail"; exit 1
fi
[ "$(cat "$home/err")" = "Hata: standart çıktıya yazılamadı." ]

# So do --help and --version.
for option in --help --version; do
  status=0
  "$zelvo" $option > /dev/full 2> "$home/err" || status=$?
  [ "$status" = 1 ] || { echo "$option to a full output: status $status"; exit 1; }
  [ "$(cat "$home/err")" = "Hata: standart çıktıya yazılamadı." ]
done

# "--workdir=" names no folder: a usage error for every use, the window's included.
for use in "" update "history USD --from 2020-01-01 --to 2020-01-02" rates "calc 1USD=" "archive list"; do
  status=0
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zelvo" $use --workdir= 2> "$home/err" > /dev/null ||
    status=$?
  [ "$status" = 2 ] || { echo "'zelvo $use --workdir=': status $status"; exit 1; }
  grep -q -- "--workdir bir klasör adı bekliyor" "$home/err"
done

# The window refuses a text argument that is not UTF-8, before it needs a display.
status=0
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$zelvo" --workdir "$home/work" \
  --type "$(printf '1USD\300\2532EUR=')" 2> "$home/err" || status=$?
[ "$status" = 2 ]
grep -q "argüman geçerli UTF-8 değil" "$home/err"
mv "$(dirname "$zelvo")/zelvo_window.so" "$home/module.so"
trap 'mv "$home/module.so" "$(dirname "$zelvo")/zelvo_window.so"; rm -rf "$home"' EXIT
[ "$("$zelvo" calc 2USD= --workdir "$home/work")" = 2,992,288TRL ]
echo ok
