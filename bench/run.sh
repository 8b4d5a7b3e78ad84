#!/usr/bin/env bash
# End-to-end benchmark: generates Tango files of several sizes, converts each
# with solvane-cli, and prints one table with the wall time, throughput, peak
# memory and, measured in the same run, `wc -l` on the same file.
#   bench/run.sh [SIZE_MB ...]      (default: 1 10 50)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/install-deps.sh"
build="$here/build-bench"
cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=Release -DSOLVANE_BUILD_BENCH=ON -DSOLVANE_BUILD_GUI=OFF \
  -DSOLVANE_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target solvane-cli solvane-gen solvane-measure >/dev/null

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 10 50)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-22s %10s %9s %9s %10s %9s %7s\n' input size_MB wall_s MB/s peak_MiB wc_l_s ratio
for size in "${sizes[@]}"; do
  for kind in schematic pcb; do
    input="$work/$kind-$size.$([ $kind = schematic ] && echo s01 || echo pcb)"
    "$build/bench/solvane-gen" "$kind" 42 "$size" "$input"
    bytes=$(stat -c %s "$input")
    out="$work/out-$kind-$size"
    mkdir -p "$out"
    if [ $kind = schematic ]; then args=(--schematic "$input"); else args=(--pcb "$input"); fi
    read -r wall rss < <("$build/bench/solvane-measure" "$build/cli/solvane-cli" "${args[@]}" \
      --output-dir "$out" --quiet)
    read -r wcwall _ < <("$build/bench/solvane-measure" wc -l "$input" | tail -1)
    awk -v name="$kind-${size}MB" -v bytes="$bytes" -v wall="$wall" -v rss="$rss" -v wc="$wcwall" 'BEGIN {
      mb = bytes / 1048576; ratio = (wc > 0 ? wall / wc : 0);
      printf "%-22s %10.1f %9.3f %9.1f %10.1f %9.3f %7.1f\n", name, mb, wall, (wall > 0 ? mb / wall : 0), rss / 1024, wc, ratio }'
    rm -rf "$out"
  done
done
