#!/usr/bin/env bash
# Installs KiCad (Debian package kicad, without recommends) when its pcbnew
# Python module is missing: tests/kicad loads the .kicad_pcb boards with it.
# The board preview check also rasterises SVGs: rsvg-convert (librsvg2-bin)
# and ImageMagick's convert (imagemagick) are installed when missing.
# Optional: exits 1 when they cannot be installed, and the caller goes on.
set -uo pipefail

python=/usr/bin/python3
packages=()
"$python" -c "import pcbnew" >/dev/null 2>&1 || packages+=(kicad)
command -v rsvg-convert >/dev/null || packages+=(librsvg2-bin)
command -v convert >/dev/null || packages+=(imagemagick)
[ "${#packages[@]}" -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "${packages[*]} missing; run as root or install sudo." >&2; exit 1; }
  sudo=(sudo -n)
fi
echo "Installing: ${packages[*]} (for the .kicad_pcb and board preview checks)" >&2
# Bounded, so a stalled mirror costs the test run minutes, not the whole run.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive timeout 600 apt-get update -qq &&
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive timeout 1200 \
    apt-get install -y -qq --no-install-recommends "${packages[@]}" ||
  exit 1
"$python" -c "import pcbnew" >/dev/null 2>&1 && command -v rsvg-convert >/dev/null && command -v convert >/dev/null
