#!/usr/bin/env bash
# eeschema_netlist.sh FILE.kicad_sch OUT.net
#
# Makes KiCad 6's eeschema export the netlist of FILE (KiCad s-expression
# netlist format) into OUT. KiCad 6 has no command line for that, so the
# script drives the editor on a private virtual display: the settings folder
# binds the action "Export Netlist..." to Ctrl+Alt+N (user.hotkeys), the script
# presses it, accepts the dialog's default button (Export Netlist, KiCad tab)
# and types the output path into the file dialog.
#
# The file must open without any dialog (see eeschema_opens.sh), and its
# symbols must be annotated: a question from eeschema on the way (annotation,
# an error, an overwrite) fails the export, with the titles of the windows.
#
# Exit 0 when OUT was written, 1 on failure, 77 when Xvfb, xdotool or eeschema
# is missing. On failure the screen is saved when SOLVANE_EESCHEMA_SCREENSHOT
# names a .png file (needs ImageMagick).
#
# Needs: bash, Xvfb (xvfb), xdotool, eeschema (kicad 6).
set -uo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 FILE.kicad_sch OUT.net" >&2
  exit 2
fi
out=$2

# shellcheck source-path=SCRIPTDIR source=eeschema_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/eeschema_session.sh"
eeschema_session_require
eeschema_session_prepare "$1"
# The hotkey for File > Export > Netlist..., read by eeschema when it starts.
printf 'eeschema.EditorControl.exportNetlist\tCtrl+Alt+N\n' \
  >"$session_dir/home/.config/kicad/6.0/user.hotkeys"
eeschema_session_launch
started=$SECONDS

fail() {
  echo "FAIL: $1"
  echo "windows shown:"
  eeschema_session_windows | eeschema_session_indent
  echo "keyboard focus: $(DISPLAY=$session_display xdotool getwindowfocus getwindowname 2>&1)"
  exit 1
}

eeschema_session_await_editor || fail "the schematic editor did not show the file alone"
others=$(eeschema_session_windows | grep -Ev -- "$session_editor_title")
[[ -z $others ]] || fail "eeschema shows a dialog after opening the file"
editor=$(eeschema_session_editor_window) || fail "no schematic editor window"

# Export Netlist dialog. Now and then the editor ignores keys until its
# drawing canvas has been clicked, so the canvas gets a click first, left of
# the drawing sheet (at worst the click selects an item); three tries.
dialog=
for try in 1 2 3; do
  eeschema_session_focus "$editor"
  eeschema_session_click "$editor" 100 600
  eeschema_session_key ctrl+alt+n
  dialog=$(eeschema_session_await_window '^Export Netlist$' 5) && break
done
[[ -n $dialog ]] || fail "the Export Netlist dialog did not open"
((try == 1)) || echo "note: the Export Netlist dialog opened at try $try"

eeschema_session_focus "$dialog"
eeschema_session_key Return
file_dialog=$(eeschema_session_await_window '^Save Netlist File$' 15) ||
  fail "the Export Netlist button gave no file dialog"

target=$session_dir/out/eeschema.net
eeschema_session_focus "$file_dialog"
eeschema_session_key ctrl+a
eeschema_session_type "$target"
eeschema_session_key Return

# Done when the file is there and the Export Netlist dialog has closed; any
# other window on the way (annotation, an error) ends the wait.
start=$SECONDS
while ((SECONDS - start < 30)); do
  titles=$(eeschema_session_windows)
  if [[ -s $target ]] && ! grep -Eq '^(Export Netlist|Save Netlist File)$' <<<"$titles"; then
    break
  fi
  if grep -Ev -- "$session_editor_title" <<<"$titles" | grep -Evq '^(Export Netlist|Save Netlist File)$'; then
    sleep 1
    fail "eeschema asked something during the export"
  fi
  sleep 0.2
done
[[ -s $target ]] || fail "no netlist was written within 30 s"
grep -q '^(export' "$target" || fail "$target is not a KiCad netlist"

cp "$target" "$out" || exit 1
echo "netlist of $(basename "$1") written to $out in $((SECONDS - started)) s"
exit 0
