#!/usr/bin/env bash
# Installs what the Windows build of solvane-cli and its checks need, when
# missing: Debian's MinGW-w64 cross compiler with POSIX threads
# (g++-mingw-w64-x86-64-posix, which brings the MinGW-w64 runtime), and Wine
# (wine64 with the wine launcher) to run the .exe.
# Optional: exits 1 when something cannot be installed, and the caller goes
# on; the Windows build and its checks are then skipped.
#
#   scripts/install-windows-tools.sh [--compiler-only]
set -uo pipefail

compiler=x86_64-w64-mingw32-g++-posix
has_wine() {
  command -v wine >/dev/null 2>&1 && { [ -x /usr/lib/wine/wine64 ] || command -v wine64 >/dev/null 2>&1; }
}
packages=()
command -v "$compiler" >/dev/null 2>&1 || packages+=(g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)
if [ "${1:-}" != --compiler-only ]; then
  has_wine || packages+=(wine64 wine)
fi
[ ${#packages[@]} -eq 0 ] && exit 0

. "$(dirname "$0")/install-optional.sh"
install_optional "the Windows build" "${packages[@]}" || exit 1
command -v "$compiler" >/dev/null 2>&1 || exit 1
[ "${1:-}" = --compiler-only ] || has_wine
