#!/usr/bin/env bash
# `rebuild_windows.sh DIR`: brings the Windows build in DIR up to date with
# the sources before the Wine checks run it, when there is one (made by
# scripts/build-windows.sh); without it the checks skip themselves.
set -euo pipefail
dir=${1:-}
if [[ -z $dir || ! -f $dir/CMakeCache.txt ]]; then
  echo "no Windows build in $dir: the Wine checks are skipped (scripts/build-windows.sh makes one)"
  exit 0
fi
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null 2>&1; then
  echo "no MinGW-w64 cross compiler: the Windows build in $dir is run as it is"
  exit 0
fi
cmake --build "$dir" -j 2
