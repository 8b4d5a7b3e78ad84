#!/usr/bin/env bash
# Installs KiCad (Debian package kicad, without recommends) when its pcbnew
# Python module is missing: tests/kicad loads the .kicad_pcb boards with it.
# Optional: exits 1 when KiCad cannot be installed, and the caller goes on.
set -uo pipefail

python=/usr/bin/python3
"$python" -c "import pcbnew" >/dev/null 2>&1 && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "KiCad is missing; run as root or install sudo." >&2; exit 1; }
  sudo=(sudo -n)
fi
echo "Installing: kicad (for the .kicad_pcb checks)" >&2
# Bounded, so a stalled mirror costs the test run minutes, not the whole run.
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive timeout 600 apt-get update -qq &&
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive timeout 1200 \
    apt-get install -y -qq --no-install-recommends kicad ||
  exit 1
"$python" -c "import pcbnew" >/dev/null 2>&1
