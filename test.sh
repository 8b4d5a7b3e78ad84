#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once on a Release
# build, once under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
# Optional: KiCad (its pcbnew module for the .kicad_pcb checks, its eeschema
# with Xvfb and xdotool for the .kicad_sch checks, tests/kicad), which are
# skipped with a message where it cannot be installed.
./scripts/install-kicad.sh ||
  echo "== KiCad, Xvfb or xdotool could not be installed: the KiCad checks will be skipped" >&2
# Optional too: the Windows build of solvane-cli (MinGW-w64) and Wine, which
# runs it beside the Linux build (tests/wine, label "wine"). Left out with
# SOLVANE_SKIP_WINDOWS=1, and where they cannot be installed.
windows_build=$PWD/build-windows
if [[ ${SOLVANE_SKIP_WINDOWS:-0} == 1 ]]; then
  echo "== SOLVANE_SKIP_WINDOWS=1: no Windows build; the Wine checks will be skipped" >&2
  windows_build=
elif ! ./scripts/install-windows-tools.sh; then
  echo "== MinGW-w64 or Wine could not be installed: no Windows build; the Wine checks will be skipped" >&2
  windows_build=
fi

jobs=$(nproc 2>/dev/null || echo 2)
export QT_QPA_PLATFORM=offscreen

# build_and_test DIR EXCLUDED-LABEL CMAKE-OPTIONS...: ctest leaves out the
# tests with that label (none when it is empty).
build_and_test() {
  local dir=$1 excluded=$2; shift 2
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" ${excluded:+-LE "$excluded"}
}

# Warnings stop these builds (SOLVANE_WARNINGS_AS_ERRORS, off for packagers).
if [[ -n $windows_build ]]; then
  echo "== Windows build (MinGW-w64)"
  ./scripts/build-windows.sh "$windows_build" -DSOLVANE_WARNINGS_AS_ERRORS=ON
fi
echo "== Release build and tests"
build_and_test build "" -DCMAKE_BUILD_TYPE=Release -DSOLVANE_WARNINGS_AS_ERRORS=ON \
  -DSOLVANE_WINDOWS_BUILD_DIR="$windows_build"

# The checks that run KiCad itself (label "gui": its schematic editor on a
# virtual display, and its plot against the board preview) judge the files,
# which the Release pass has already written the same way, and the Wine
# checks (label "wine") judge the Windows build: not run again here.
echo "== Sanitizer build (ASan + UBSan) and tests"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build_and_test build-asan "gui|wine" -DCMAKE_BUILD_TYPE=Debug -DSOLVANE_SANITIZE=ON -DSOLVANE_WARNINGS_AS_ERRORS=ON
