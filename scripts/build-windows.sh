#!/usr/bin/env bash
# Builds solvane-cli for 64-bit Windows with Debian's MinGW-w64 cross
# compiler, in one command:
#
#   scripts/build-windows.sh [DIR [CMAKE-OPTIONS...]]
#
# installs the cross compiler when missing (scripts/install-windows-tools.sh),
# configures DIR (default build-windows, which git ignores) with the
# toolchain file cmake/mingw-w64-x86_64.cmake, without the window, and
# builds: DIR/cli/solvane-cli.exe, with solvane.ini beside it, and the Windows
# tests (DIR/tests/windows/windows_tests.exe) that the Linux build runs under
# Wine. The .exe needs no DLL beside it. Prints the path of the .exe last.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-windows}
[[ $# -gt 0 ]] && shift
if ! scripts/install-windows-tools.sh --compiler-only; then
  echo "build-windows.sh: the MinGW-w64 cross compiler (g++-mingw-w64-x86-64-posix) is missing" >&2
  exit 1
fi
cmake -S . -B "$dir" -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DSOLVANE_BUILD_GUI=OFF "$@" >/dev/null
cmake --build "$dir" -j "$(nproc 2>/dev/null || echo 2)"
echo "$dir/cli/solvane-cli.exe"
