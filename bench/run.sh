#!/usr/bin/env bash
# End-to-end benchmark: generates Tango files of several sizes, converts each
# with solvane-cli, and prints one table with the wall time, throughput, peak
# memory, CPU time and, measured in the same run, taking turns with the
# conversion: the I/O floor of the same work (solvane-floor: the input read
# once, as many bytes as the conversion wrote written to a temporary file,
# synced and renamed) and `wc -l` on the same file, each with the
# conversion's time as a multiple of it.
# Each timing is the best of REPEAT runs (default 3); the machine is shared,
# and the best run is the one least disturbed by others.
#   bench/run.sh [SIZE_MB ...]      (default: 1 10 50)
#   BUILD=DIR bench/run.sh ...      (measure the solvane-cli already built in DIR)
set -euo pipefail
source "$(dirname "$0")/common.sh"

sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1 10 50)
# TMPDIR decides the file system measured (a RAM disk there syncs for free).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-16s %8s %8s %8s %9s %8s %8s %8s %7s %8s %7s\n' \
  input size_MB wall_s MB/s peak_MiB cpu_s out_MB floor_s x_floor wc_l_s x_wc_l
for size in "${sizes[@]}"; do
  for kind in schematic pcb; do
    input="$work/$kind-$size.$([ $kind = schematic ] && echo s01 || echo pcb)"
    "$build/bench/solvane-gen" "$kind" 42 "$size" "$input"
    bytes=$(stat -c %s "$input")
    out="$work/out-$kind-$size"
    floor="$work/floor-$kind-$size"
    mkdir -p "$out" "$floor"
    if [ $kind = schematic ]; then args=(--schematic "$input"); else args=(--pcb "$input"); fi
    convert=("$build/cli/solvane-cli" "${args[@]}" --output-dir "$out" --quiet)
    # A first conversion gives the number of bytes the floor writes; every
    # measured one then replaces its files, as the floor replaces its own.
    measure_once "${convert[@]}" >/dev/null
    out_bytes=$(find "$out" -type f -printf '%s\n' | awk '{ sum += $1 } END { print sum + 0 }')
    converted="" floored="" counted=""
    for _ in $(seq "$repeat"); do
      line=$(measure_once "${convert[@]}")
      if faster "$line" "$converted"; then converted=$line; fi
      line=$(measure_once "$build/bench/solvane-floor" "$input" "$out_bytes" "$floor")
      if faster "$line" "$floored"; then floored=$line; fi
      line=$(measure_once wc -l "$input")
      if faster "$line" "$counted"; then counted=$line; fi
    done
    read -r wall rss cpu <<<"$converted"
    read -r floorwall _ <<<"$floored"
    read -r wcwall _ <<<"$counted"
    awk -v name="$kind-${size}MB" -v bytes="$bytes" -v out="$out_bytes" -v wall="$wall" -v rss="$rss" -v cpu="$cpu" \
      -v floor="$floorwall" -v wc="$wcwall" 'BEGIN {
      mb = bytes / 1048576
      printf "%-16s %8.1f %8.3f %8.1f %9.1f %8.3f %8.1f %8.3f %7.1f %8.3f %7.1f\n", name, mb, wall,
        (wall > 0 ? mb / wall : 0), rss / 1024, cpu, out / 1048576, floor, (floor > 0 ? wall / floor : 0),
        wc, (wc > 0 ? wall / wc : 0) }'
    rm -rf "$out" "$floor" "$input"
  done
done
