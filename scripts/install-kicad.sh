#!/usr/bin/env bash
# Installs KiCad (Debian package kicad, without recommends) when its pcbnew
# Python module or its schematic editor is missing, and Xvfb and xdotool when
# they are: tests/kicad loads the .kicad_pcb boards with pcbnew, and runs
# eeschema on a virtual display (Xvfb), driven by xdotool, on the .kicad_sch
# projects. Optional: exits 1 when something cannot be installed, and the
# caller goes on; the tests that need it are skipped.
set -uo pipefail

python=/usr/bin/python3
packages=()
if ! "$python" -c "import pcbnew" >/dev/null 2>&1 || ! command -v eeschema >/dev/null 2>&1; then
  packages+=(kicad)
fi
command -v Xvfb >/dev/null 2>&1 || packages+=(xvfb)
command -v xdotool >/dev/null 2>&1 || packages+=(xdotool)
[ ${#packages[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Missing: ${packages[*]}; run as root or install sudo." >&2; exit 1; }
  sudo=(sudo -n)
fi
echo "Installing: ${packages[*]} (for the KiCad checks)" >&2
# Bounded, so a stalled mirror costs the test run minutes, not the whole run.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive timeout 600 apt-get update -qq &&
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive timeout 1200 \
    apt-get install -y -qq --no-install-recommends "${packages[@]}" ||
  exit 1
"$python" -c "import pcbnew" >/dev/null 2>&1 && command -v eeschema >/dev/null 2>&1 &&
  command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1
