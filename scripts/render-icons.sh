#!/usr/bin/env bash
# Renders the program's icon (data/desktop/kovra-browser.svg) into the PNG
# sizes the desktop's icon theme looks for. Run after changing the drawing;
# the PNGs are kept in the repository so a build needs no SVG renderer.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v rsvg-convert >/dev/null 2>&1; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get install -y -q --no-install-recommends librsvg2-bin
fi
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "data/desktop/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" data/desktop/kovra-browser.svg \
    -o "data/desktop/icons/${size}x${size}/kovra-browser.png"
done
