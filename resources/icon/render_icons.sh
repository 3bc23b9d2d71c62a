#!/bin/sh
# Renders Zelvo's application icon, zelvo.svg, to the PNG sizes of the launcher and the
# window (png/zelvo_<size>.png). The PNGs are committed, so building Zelvo needs no
# renderer; rerun this after changing the drawing and commit both.
#   resources/icon/render_icons.sh        (needs rsvg-convert: apt-get install librsvg2-bin)
set -eu
cd "$(dirname "$0")"
mkdir -p png
for size in 16 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" zelvo.svg --output "png/zelvo_$size.png"
done
