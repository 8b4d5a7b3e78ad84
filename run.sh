#!/usr/bin/env bash
# Installs what is missing, builds a Release, and starts Solvane.
# With arguments, runs the command-line converter with them instead:
#   ./run.sh --schematic examples/amplifier/amplifier.sch --output-dir /tmp/out
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
"$here/scripts/install-deps.sh"
cmake -S "$here" -B "$here/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build" -j "$(nproc 2>/dev/null || echo 2)" >&2

if [ $# -gt 0 ]; then
  exec "$here/build/cli/solvane-cli" "$@"
fi
if [ -x "$here/build/ui/solvane" ]; then
  exec "$here/build/ui/solvane"
fi
echo "The desktop application is not built yet; showing the command-line help." >&2
exec "$here/build/cli/solvane-cli" --help
