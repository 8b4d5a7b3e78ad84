#!/usr/bin/env bash
# Growth of the conversion with inputs of the shapes that once cost time out
# of proportion to their size (solvane-gen shape, see GenerateShape): each
# shape at two sizes, N and 4 N items, converted with the outputs that shape
# stresses into a folder that already holds them. Prints the best of REPEAT
# runs (default 3) at each size and the ratio of the two times: about 4 is
# linear, about 16 quadratic.
#   bench/shapes.sh [N]              (default: 10000)
#   BUILD=DIR bench/shapes.sh ...    (measure the solvane-cli already built in DIR)
set -euo pipefail
source "$(dirname "$0")/common.sh"
count="${1:-10000}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shape, input option, outputs
shapes=(
  "same-name-parts --pcb --kicad-project"
  "tracks-at-one-point --pcb --kicad-pcb"
  "wide-tracks --pcb --kicad-pcb"
  "long-diagonal-wires --schematic --kicad-project"
)
printf '%-22s %9s %9s %9s %9s %7s\n' shape N wall_s 4N wall_s growth
for entry in "${shapes[@]}"; do
  read -r shape option outputs <<<"$entry"
  walls=()
  for n in "$count" $((count * 4)); do
    input="$work/$shape-$n.$([ "$option" = --schematic ] && echo s01 || echo pcb)"
    "$build/bench/solvane-gen" shape "$shape" "$n" "$input"
    out="$work/out-$shape-$n"
    mkdir -p "$out"
    best=$(best_of "$build/cli/solvane-cli" "$option" "$input" "$outputs" --output-dir "$out" --quiet)
    walls+=("${best%% *}")
    rm -rf "$out" "$input"
  done
  awk -v shape="$shape" -v n="$count" -v a="${walls[0]}" -v b="${walls[1]}" 'BEGIN {
    printf "%-22s %9d %9.3f %9d %9.3f %7.1f\n", shape, n, a, 4 * n, b, (a > 0 ? b / a : 0) }'
done
