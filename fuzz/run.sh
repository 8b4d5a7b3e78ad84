#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) in build-fuzz/ and
# runs each for SECONDS seconds (default 60), one after the other.
#   fuzz/run.sh 300            every target, five minutes each
#   fuzz/run.sh 60 pcb_fuzz    one target
# Seeds come from examples/ and, for the settings file, fuzz/seeds/settings/; what a run adds to a
# corpus stays in build-fuzz/corpus/<target>/. A crash leaves its input in
# build-fuzz/findings/<target>/ and makes the script exit 1; copy it to
# tests/data/fuzz-regressions/<target>/ once it is fixed, so the test suite
# replays it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
seconds=${1:-60}
shift || true
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(lexer_fuzz lexer_differential_fuzz schematic_fuzz pcb_fuzz settings_fuzz language_fuzz)

"$root/scripts/install-deps.sh" --fuzz

build="$root/build-fuzz"
CXX=clang++ cmake -S "$here" -B "$build" >/dev/null
nice cmake --build "$build" -j 2 --target "${targets[@]}" >/dev/null

# Seed corpus of a target: the example inputs it reads, plus hand-made seeds.
seed_corpus() {
  local target=$1 corpus="$build/corpus/$1"
  mkdir -p "$corpus"
  case $target in
    lexer_fuzz | lexer_differential_fuzz) cp "$root"/examples/*/*.s0* "$root"/examples/*/*.pcb "$corpus"/ ;;
    schematic_fuzz) cp "$root"/examples/*/*.s0* "$corpus"/ ;;
    pcb_fuzz) cp "$root"/examples/*/*.pcb "$corpus"/ ;;
    settings_fuzz | language_fuzz) cp "$root"/settings/solvane.ini "$here"/seeds/settings/* "$corpus"/ ;;
  esac
  if [ -d "$root/tests/data/fuzz-regressions/$target" ]; then
    cp "$root/tests/data/fuzz-regressions/$target"/* "$corpus"/
  fi
}

status=0
summary=()
for target in "${targets[@]}"; do
  seed_corpus "$target"
  findings="$build/findings/$target"
  mkdir -p "$findings"
  log="$build/$target.log"
  echo "== $target: $seconds s" >&2
  set +e
  ( cd "$findings" &&
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
      nice "$build/$target" "$build/corpus/$target" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" ) >"$log" 2>&1
  rc=$?
  set -e
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  result="ok"
  if [ $rc -ne 0 ]; then
    result="FAILED (exit $rc; see $log and $findings)"
    status=1
  fi
  summary+=("$target: ${runs:-?} executions in $seconds s, $result")
done

echo "== Summary" >&2
printf '%s\n' "${summary[@]}"
exit $status
