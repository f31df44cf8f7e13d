#!/usr/bin/env bash
# Renders the pictures from their SVG sources (needs ImageMagick). The PNG and ICO files
# are committed, so a build never needs this.
set -euo pipefail
cd "$(dirname "$0")"
convert -background none quorlin.svg -flatten -alpha off -type TrueColor PNG24:quorlin-48.png
# Twice the size for high-DPI screens, so the icon stays crisp where Qt scales the window.
convert -background none -density 192 quorlin.svg -flatten -alpha off -type TrueColor PNG24:quorlin-96.png
convert -background none help.svg -flatten -alpha off -type TrueColor PNG24:help-32.png
for s in 16 32 48; do
  convert -background none -density $((96 * s / 48)) quorlin.svg -resize ${s}x${s} -flatten -alpha off \
    -type TrueColor PNG24:/tmp/quorlin-ico-$s.png
done
convert /tmp/quorlin-ico-16.png /tmp/quorlin-ico-32.png /tmp/quorlin-ico-48.png quorlin.ico
# The desktop's menus and docks ask the hicolor theme for these sizes; 48 and 96 are the
# window icon's above, and the SVG itself serves the scalable size.
for s in 16 32 64 128 256; do
  convert -background none -density $((96 * s / 48)) quorlin.svg -resize ${s}x${s} -flatten -alpha off \
    -type TrueColor PNG24:../dist/icons/quorlin-$s.png
done
