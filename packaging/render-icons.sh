#!/usr/bin/env bash
# Renders ui/solvane.svg as the PNG icons in packaging/icons/ (NxN.png), at
# the sizes the icon theme's hicolor folders use. Run it after a change of the
# SVG and commit the PNGs: the build installs them as they are, so building
# Solvane needs no SVG renderer. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" ui/solvane.svg --output "packaging/icons/${size}x${size}.png"
done
