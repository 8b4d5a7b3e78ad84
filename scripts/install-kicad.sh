#!/usr/bin/env bash
# Installs what the KiCad checks of tests/kicad need, when missing: KiCad
# (Debian package kicad, without recommends) for its pcbnew Python module,
# which loads the .kicad_pcb boards, and its schematic editor; Xvfb and
# xdotool, which run eeschema on a virtual display on the .kicad_sch
# projects; rsvg-convert (librsvg2-bin) and ImageMagick, which rasterise the
# board preview and KiCad's plot for their comparison. ImageMagick is known
# by what `convert -version` says, as another program may be called convert.
# Optional: exits 1 when something cannot be installed, and the caller goes
# on; the tests that need it are skipped.
set -uo pipefail

python=/usr/bin/python3
has_imagemagick() {
  [[ $(convert -version 2>/dev/null) == *ImageMagick* ]]
}
packages=()
if ! "$python" -c "import pcbnew" >/dev/null 2>&1 || ! command -v eeschema >/dev/null 2>&1; then
  packages+=(kicad)
fi
command -v Xvfb >/dev/null 2>&1 || packages+=(xvfb)
command -v xdotool >/dev/null 2>&1 || packages+=(xdotool)
command -v rsvg-convert >/dev/null 2>&1 || packages+=(librsvg2-bin)
has_imagemagick || packages+=(imagemagick)
[ ${#packages[@]} -eq 0 ] && exit 0

. "$(dirname "$0")/install-optional.sh"
install_optional "the KiCad checks" "${packages[@]}" || exit 1
"$python" -c "import pcbnew" >/dev/null 2>&1 && command -v eeschema >/dev/null 2>&1 &&
  command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 &&
  command -v rsvg-convert >/dev/null 2>&1 && has_imagemagick
