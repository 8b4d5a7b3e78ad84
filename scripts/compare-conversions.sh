#!/usr/bin/env bash
# Converts the same inputs with two builds of solvane-cli and compares what
# they write, byte for byte: the way to show that a redesign changed no
# output. The inputs are the examples, generated schematics and boards
# (solvane-gen, several seeds, about 1 MB and 3 MB) and mutated copies of
# small inputs (lines dropped, doubled or cut, digits changed), which also
# exercise the error paths. Each is converted with several option sets;
# the exit status, stderr and every file written must agree.
#
#   scripts/compare-conversions.sh OLD_CLI NEW_CLI GEN [MUTANTS]
#
# GEN is a solvane-gen; MUTANTS (default 200) is the number of mutated
# inputs. Exit 0 when everything agrees; otherwise the first differences are
# listed and the exit status is 1.
set -uo pipefail
if [[ $# -lt 3 ]]; then
  echo "usage: $0 OLD_CLI NEW_CLI GEN [MUTANTS]" >&2
  exit 2
fi
old=$(realpath "$1") new=$(realpath "$2") gen=$(realpath "$3") mutants=${4:-200}
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/solvane-compare.XXXXXX")
trap 'rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1700000000 TZ=UTC LC_ALL=C.UTF-8

mkdir -p "$work/in"
cp "$here"/examples/*/*.s01 "$here"/examples/*/*.pcb "$work/in/"
for seed in 3 17; do
  for size in 1 3; do
    "$gen" schematic "$seed" "$size" "$work/in/gen$seed-$size.s01"
    "$gen" pcb "$seed" "$size" "$work/in/gen$seed-$size.pcb"
  done
done
"$gen" schematic 5 0.02 "$work/small.s01"
"$gen" pcb 5 0.02 "$work/small.pcb"

# Mutants: each a copy of a small input with one change, chosen by its number.
/usr/bin/python3 - "$work" "$mutants" "$here"/examples/*/*.s01 "$here"/examples/*/*.pcb <<'EOF'
import random, sys, os
work, count, seeds = sys.argv[1], int(sys.argv[2]), sys.argv[3:] + [sys.argv[1] + "/small.s01", sys.argv[1] + "/small.pcb"]
for n in range(count):
    rng = random.Random(n)
    source = seeds[n % len(seeds)]
    data = bytearray(open(source, "rb").read())
    lines = data.split(b"\n")
    kind = n % 5
    if kind == 0 and len(lines) > 3:
        del lines[rng.randrange(2, len(lines))]
    elif kind == 1:
        i = rng.randrange(1, len(lines)); lines.insert(i, lines[i])
    elif kind == 2:
        data = data[: rng.randrange(len(data))]; lines = data.split(b"\n")
    elif kind == 3:
        digits = [i for i, b in enumerate(data) if 48 <= b <= 57]
        if digits:
            data[rng.choice(digits)] = rng.choice(b"0123456789-.x\"")
        lines = data.split(b"\n")
    else:
        i = rng.randrange(1, len(lines)); lines[i] = lines[i] + rng.choice([b" 999999999", b" -", b" \"", b"{", b"Partend"])
    ext = os.path.splitext(source)[1]
    with open(f"{work}/in/mutant{n:04d}{ext}", "wb") as f:
        f.write(b"\n".join(lines))
EOF

option_sets=("" "--kicad-project --preview PREVIEW" "--per-instance --kicad-pcb" "--no-ref-names --no-values --kicad-pcb")
failures=0
# run CLI OUT INPUT-ARGS... : converts into OUT, keeping the exit status and stderr.
run() {
  local cli=$1 out=$2; shift 2
  mkdir -p "$out/files/preview"
  (cd "$out/files" && "$cli" "$@" --settings "$here/settings/solvane.ini" >"$out/stdout" 2>"$out/stderr"; echo $? >"$out/status")
  # Paths in messages name the run's own folder.
  sed -i "s|$out|OUT|g" "$out/stderr"
}
compare() {
  local name=$1; shift
  local set
  for set in "${option_sets[@]}"; do
    local a="$work/a" b="$work/b" args=()
    rm -rf "$a" "$b"
    read -r -a extra <<<"${set//PREVIEW/preview}"
    args=("$@" --output-dir . "${extra[@]}")
    run "$old" "$a" "${args[@]}"
    run "$new" "$b" "${args[@]}"
    if ! diff -r "$a" "$b" >"$work/diff" 2>&1; then
      failures=$((failures + 1))
      if [[ $failures -le 10 ]]; then
        echo "DIFFERENT: $name with '${set}'"
        head -20 "$work/diff"
      fi
    fi
  done
}

checked=0
for schematic in "$work"/in/*.s01; do
  base=${schematic%.s01}
  if [[ -f $base.pcb ]]; then
    compare "$(basename "$base") pair" --schematic "$schematic" --pcb "$base.pcb"
  else
    compare "$(basename "$schematic")" --schematic "$schematic"
  fi
  checked=$((checked + 1))
done
for board in "$work"/in/*.pcb; do
  compare "$(basename "$board")" --pcb "$board"
  checked=$((checked + 1))
done
echo "$checked inputs, ${#option_sets[@]} option sets each: $failures differences"
[[ $failures -eq 0 ]]
