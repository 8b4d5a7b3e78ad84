#!/usr/bin/env bash
# eeschema_nets_match_board.sh FILE.kicad_sch BOARD.net [BOARD.kicad_pcb]
#
# Exports the netlist of FILE with eeschema (eeschema_netlist.sh) and compares
# it pin for pin with BOARD.net, the legacy netlist the converter wrote from
# the board of the same circuit (compare_nets.py); with BOARD.kicad_pcb, also
# the names eeschema gives the nets of labels and power symbols with the
# names of the board's nets.
#
# Exit 0 when both group the same pins into the same nets (and name them
# alike), 1 otherwise, 77 when Xvfb, xdotool, eeschema or python3 is missing.
#
# Needs: what eeschema_netlist.sh needs, and python3.
set -uo pipefail

if [[ $# -ne 2 && $# -ne 3 ]]; then
  echo "usage: $0 FILE.kicad_sch BOARD.net [BOARD.kicad_pcb]" >&2
  exit 2
fi
here=$(dirname "${BASH_SOURCE[0]}")
if ! command -v python3 >/dev/null 2>&1; then
  echo "skipped: python3 is not installed"
  exit 77
fi

netlist=$(mktemp "${TMPDIR:-/tmp}/solvane-eeschema-net.XXXXXX")
trap 'rm -f "$netlist"' EXIT

"$here/eeschema_netlist.sh" "$1" "$netlist"
status=$?
[[ $status -eq 0 ]] || exit "$status"
python3 -B "$here/compare_nets.py" "$netlist" "${@:2}"
status=$?
# A netlist that compare_nets.py cannot read is a failure of the export here.
[[ $status -le 1 ]] || status=1
exit "$status"
