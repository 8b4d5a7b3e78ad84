#!/usr/bin/env bash
# The KiCad 6 project's cost beside the board alone: the same generated pair
# (schematic and board of SIZE_MB each, seed 1) converted with --kicad-pcb and
# with --kicad-project, each into a folder that already holds its files (a
# conversion run again), the two runs taking turns. Prints the best of REPEAT
# runs (default 3) of each, the files each folder holds and the ratio.
#   bench/project_save.sh [SIZE_MB ...]      (default: 4 9)
#   BUILD=DIR bench/project_save.sh ...      (measure the solvane-cli already built in DIR)
set -euo pipefail
source "$(dirname "$0")/common.sh"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(4 9)
# TMPDIR decides the file system measured (a RAM disk there syncs for free).
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf '%-8s %10s %10s %8s %10s %10s %8s %7s\n' pair pcb_wall_s pcb_cpu_s files project_s project_cpu files ratio
for size in "${sizes[@]}"; do
  "$build/bench/solvane-gen" schematic 1 "$size" "$work/pair.s01"
  "$build/bench/solvane-gen" pcb 1 "$size" "$work/pair.pcb"
  mkdir -p "$work/pcb" "$work/project"
  args=(--schematic "$work/pair.s01" --pcb "$work/pair.pcb" --quiet)
  "$build/cli/solvane-cli" "${args[@]}" --output-dir "$work/pcb" --kicad-pcb
  "$build/cli/solvane-cli" "${args[@]}" --output-dir "$work/project" --kicad-project
  best_pcb="" best_project=""
  for _ in $(seq "$repeat"); do
    pcb=$(measure_once "$build/cli/solvane-cli" "${args[@]}" --output-dir "$work/pcb" --kicad-pcb)
    project=$(measure_once "$build/cli/solvane-cli" "${args[@]}" --output-dir "$work/project" --kicad-project)
    if faster "$pcb" "$best_pcb"; then best_pcb=$pcb; fi
    if faster "$project" "$best_project"; then best_project=$project; fi
  done
  pcb_files=$(find "$work/pcb" -type f | wc -l)
  project_files=$(find "$work/project" -type f | wc -l)
  read -r pw _ pc <<<"$best_pcb"
  read -r jw _ jc <<<"$best_project"
  awk -v name="${size}MB" -v pw="$pw" -v pc="$pc" -v pf="$pcb_files" -v jw="$jw" -v jc="$jc" -v jf="$project_files" 'BEGIN {
    printf "%-8s %10.3f %10.3f %8d %10.3f %10.3f %8d %7.2f\n", name, pw, pc, pf, jw, jc, jf, (pw > 0 ? jw / pw : 0) }'
  rm -rf "$work/pcb" "$work/project" "$work/pair.s01" "$work/pair.pcb"
done
