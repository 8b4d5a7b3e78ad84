#!/usr/bin/env bash
# packaging/build-deb.sh [BUILD-DIR [CMAKE-OPTION...]]
#
# Builds the Debian package as a packager would: the programs alone (no
# tests), with the compiler and linker flags of Debian's packages
# (dpkg-buildflags, all hardening on) and build type None, in BUILD-DIR
# (default build-deb), then `cpack -G DEB` there. Prints the path of the
# .deb (solvane_<version>_<arch>.deb) on the last line.
#
# CMAKE-OPTIONs go to the configuration, e.g. -DSOLVANE_WARNINGS_AS_ERRORS=ON
# (the CI's) to refuse a warning under these flags too. Needs dpkg-dev
# (scripts/install-deps.sh --packaging).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-deb}
shift || true

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
eval "$(dpkg-buildflags --export=sh)"
# CMake reads no CPPFLAGS: the preprocessor's flags go with the compiler's.
export CXXFLAGS="$CPPFLAGS $CXXFLAGS"
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=None -DSOLVANE_BUILD_TESTS=OFF "$@" >/dev/null
cmake --build "$dir" -j "${SOLVANE_JOBS:-$(nproc 2>/dev/null || echo 2)}" >&2
rm -f "$dir"/solvane_*.deb
(cd "$dir" && cpack -G DEB >&2)
ls "$PWD/$dir"/solvane_*.deb
