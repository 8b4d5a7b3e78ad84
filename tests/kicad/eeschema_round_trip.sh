#!/usr/bin/env bash
# eeschema_round_trip.sh FILE.kicad_sch
#
# Opens FILE in KiCad 6's eeschema, saves it (Ctrl+S) and compares the
# references the saved file shows with those of FILE (shown_references.py):
# every placement keeps its reference and its unit letter, as KiCad reads
# the saved file again.
#
# Exit 0 when they agree, 1 otherwise, 77 when Xvfb, xdotool, eeschema or
# python3 is missing. On failure the screen is saved when
# SOLVANE_EESCHEMA_SCREENSHOT names a .png file (needs ImageMagick).
#
# Needs: bash, Xvfb (xvfb), xdotool, eeschema (kicad 6), python3.
set -uo pipefail

if [[ $# -ne 1 ]]; then
  echo "usage: $0 FILE.kicad_sch" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if ! command -v python3 >/dev/null 2>&1; then
  echo "skipped: python3 is not installed"
  exit 77
fi

# shellcheck source-path=SCRIPTDIR source=eeschema_session.sh
source "$here/eeschema_session.sh"
eeschema_session_require
eeschema_session_start "$1"
started=$SECONDS

fail() {
  echo "FAIL: $1"
  echo "windows shown:"
  eeschema_session_windows | eeschema_session_indent
  exit 1
}

eeschema_session_await_editor || fail "the schematic editor did not show the file alone"
editor=$(eeschema_session_editor_window) || fail "no schematic editor window"
before=$(stat -c %Y.%s "$session_file")
saved=
# As for the netlist: the canvas gets a click before the keys; three tries.
for try in 1 2 3; do
  eeschema_session_focus "$editor"
  eeschema_session_click "$editor" 100 600
  eeschema_session_key ctrl+s
  for _ in $(seq 1 50); do
    sleep 0.2
    if [[ $(stat -c %Y.%s "$session_file") != "$before" ]] || [[ -f $session_file-bak ]]; then
      saved=yes
      break
    fi
  done
  [[ -n $saved ]] && break
done
[[ -n $saved ]] || fail "eeschema did not save the file"
# The file is written whole once the editor's title no longer marks it changed.
sleep 1
python3 -B "$here/shown_references.py" "$1" "$session_file"
status=$?
[[ $status -le 1 ]] || status=1
echo "saved by eeschema in $((SECONDS - started)) s"
exit "$status"
