#!/usr/bin/env bash
# eeschema_opens.sh [--expect-dialog TITLE-REGEX] FILE.kicad_sch
#
# Opens FILE in KiCad 6's eeschema on a private virtual display, with a fresh
# settings folder (kicad_home/) so that no first-run question appears, and
# lists the windows shown once the editor has loaded it and late dialogs have
# had time to appear.
#
# Exit 0 when the schematic editor shows the file and no other window is on
# the screen (no remapping, rescue, cache, error or confirmation dialog);
# 1 otherwise, with the titles of the windows; 77 when Xvfb, xdotool or
# eeschema is missing.
#
# With --expect-dialog, the check is turned round, to show that the check can
# see dialogs: exit 0 when a window other than the editor, whose title matches
# TITLE-REGEX (extended; "." for any), is on the screen.
#
# Needs: bash, Xvfb (xvfb), xdotool, eeschema (kicad 6).
set -uo pipefail

expected_dialog=
if [[ ${1:-} == --expect-dialog ]]; then
  expected_dialog=${2:?--expect-dialog needs a title}
  shift 2
fi
if [[ $# -ne 1 ]]; then
  echo "usage: $0 [--expect-dialog TITLE-REGEX] FILE.kicad_sch" >&2
  exit 2
fi

# shellcheck source-path=SCRIPTDIR source=eeschema_session.sh
source "$(dirname "${BASH_SOURCE[0]}")/eeschema_session.sh"
eeschema_session_require
eeschema_session_start "$1"

eeschema_session_await_editor
loaded=$?
titles=$(eeschema_session_windows)
echo "windows shown by eeschema for $(basename "$1"):"
eeschema_session_indent <<<"$titles"

others=$(grep -Ev -- "$session_editor_title" <<<"$titles")
if [[ -n $expected_dialog ]]; then
  if grep -Eq -- "$expected_dialog" <<<"$others"; then
    echo "ok: a window matching '$expected_dialog' is shown beside the editor"
    exit 0
  fi
  echo "FAIL: no window matching '$expected_dialog' beside the editor"
  exit 1
fi

if [[ $loaded -eq 0 && -z $others ]]; then
  echo "ok: the schematic editor shows the file and nothing else"
  exit 0
fi
[[ $loaded -eq 0 ]] || echo "FAIL: the schematic editor did not show the file"
[[ -z $others ]] || { echo "FAIL: eeschema shows other windows:"; eeschema_session_indent <<<"$others"; }
exit 1
