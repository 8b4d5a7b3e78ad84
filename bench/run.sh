#!/usr/bin/env bash
# End-to-end benchmark: generates Tango files of several sizes, converts each
# with solvane-cli, and prints one table with the wall time, throughput, peak
# memory, CPU time and, measured in the same run, `wc -l` on the same file.
# Each timing is the best of REPEAT runs (default 3); the machine is shared,
# and the best run is the one least disturbed by others.
#   bench/run.sh [SIZE_MB ...]      (default: 1 10 50)
#   BUILD=DIR bench/run.sh ...      (measure the solvane-cli already built in DIR)
set -euo pipefail
source "$(dirname "$0")/common.sh"

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 10 50)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-16s %8s %8s %8s %9s %8s %8s %7s\n' input size_MB wall_s MB/s peak_MiB cpu_s wc_l_s ratio
for size in "${sizes[@]}"; do
  for kind in schematic pcb; do
    input="$work/$kind-$size.$([ $kind = schematic ] && echo s01 || echo pcb)"
    "$build/bench/solvane-gen" "$kind" 42 "$size" "$input"
    bytes=$(stat -c %s "$input")
    out="$work/out-$kind-$size"
    mkdir -p "$out"
    if [ $kind = schematic ]; then args=(--schematic "$input"); else args=(--pcb "$input"); fi
    converted=$(best_of "$build/cli/solvane-cli" "${args[@]}" --output-dir "$out" --quiet)
    counted=$(best_of wc -l "$input")
    read -r wall rss cpu <<<"$converted"
    read -r wcwall _ <<<"$counted"
    awk -v name="$kind-${size}MB" -v bytes="$bytes" -v wall="$wall" -v rss="$rss" -v cpu="$cpu" -v wc="$wcwall" 'BEGIN {
      mb = bytes / 1048576; ratio = (wc > 0 ? wall / wc : 0);
      printf "%-16s %8.1f %8.3f %8.1f %9.1f %8.3f %8.3f %7.1f\n", name, mb, wall, (wall > 0 ? mb / wall : 0), rss / 1024, cpu, wc, ratio }'
    rm -rf "$out" "$input"
  done
done
