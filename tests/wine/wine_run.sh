#!/usr/bin/env bash
# `wine_run.sh PREFIX PROGRAM ARGS...`: a program of the Windows build run
# under Wine in the prefix of the Wine checks. Exit 77 (skipped) without
# Wine or without the program (no Windows build).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_environment.sh
. "$here/wine_environment.sh" "$1" || exit 77
program=$2
shift 2
if [[ ! -f $program ]]; then
  echo "SKIPPED: no Windows build ($program): scripts/build-windows.sh makes it" >&2
  exit 77
fi
wine "$program" "$@"
