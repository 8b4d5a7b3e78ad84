#!/usr/bin/env bash
# The Wine prefix the Wine checks share, made once (its first start takes a
# while), or stopped: `wine_prefix.sh PREFIX` makes it when missing,
# `wine_prefix.sh --stop PREFIX` ends its wineserver and every program of
# the checks still running in it. Exit 77 (skipped) without Wine.
set -uo pipefail
stop=false
if [[ ${1:-} == --stop ]]; then
  stop=true
  shift
fi
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_environment.sh
. "$here/wine_environment.sh" "$1" || exit 77
if $stop; then
  [[ -d $WINEPREFIX ]] && wineserver -k 2>/dev/null
  exit 0
fi
if [[ ! -f $WINEPREFIX/system.reg ]]; then
  rm -rf "$WINEPREFIX"
  mkdir -p "$(dirname "$WINEPREFIX")"
  timeout 300 wineboot --init || { echo "wineboot could not make the prefix $WINEPREFIX" >&2; exit 1; }
fi
timeout 300 wineserver -w
