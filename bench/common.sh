# Sourced by the benchmark scripts: the build they measure and the best of
# several runs.
#   BUILD=DIR   measure the solvane-cli already built in DIR (default: build
#               build-bench first)
#   REPEAT=N    runs per measurement (default 3); the machine is shared, and
#               the best run is the one least disturbed by others
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${BUILD:-$here/build-bench}"
repeat="${REPEAT:-3}"
if [ -z "${BUILD:-}" ]; then
  "$here/scripts/install-deps.sh"
  cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOLVANE_BUILD_BENCH=ON -DSOLVANE_BUILD_GUI=OFF \
    -DSOLVANE_BUILD_TESTS=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target solvane-cli solvane-gen solvane-measure solvane-floor >/dev/null
fi

# "<wall> <kib> <cpu>" of one run of a command (solvane-measure); stops the
# script when the command fails.
measure_once() {
  local line
  if ! line=$("$build/bench/solvane-measure" "$@"); then
    echo "$(basename "$0"): failed: $*" >&2
    exit 1
  fi
  tail -1 <<<"$line"
}

# whether the first field of $1 is smaller than that of $2 (or $2 is empty).
faster() {
  [ -z "$2" ] || awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] < y[1]) }'
}

# the line of measure_once with the least wall time, of $repeat runs.
best_of() {
  local best="" line
  for _ in $(seq "$repeat"); do
    line=$(measure_once "$@")
    if faster "$line" "$best"; then best=$line; fi
  done
  echo "$best"
}
