#!/usr/bin/env bash
# The Windows build of solvane-cli (scripts/build-windows.sh) run under Wine
# beside the Linux build on the same inputs:
#
#   wine_cli_test.sh CASE LINUX_CLI WINDOWS_CLI SOURCE_DIR PREFIX
#
#   examples    every example with its own arguments and with more option
#               sets: the same exit status, messages and files, byte for
#               byte; and failed runs (an output over its input, a missing
#               and a malformed input): the same status and message
#   non-latin   inputs and output folder named in other scripts
#               ("Схемы/电路 📐"): the same files under the same names
#   read-only   a read-only file among the targets: the save fails with the
#               reason, and every earlier file is as it was
#
# Each run converts in a working folder of its own with the same relative
# paths, so that the paths the outputs and messages hold are the same.
# Messages are compared without the CR that Windows puts before a line end
# on a redirected stream. Exit 77 (skipped) without Wine or a Windows build.
set -uo pipefail
if [[ $# -ne 5 ]]; then
  echo "usage: $0 CASE LINUX_CLI WINDOWS_CLI SOURCE_DIR PREFIX" >&2
  exit 2
fi
case_name=$1 linux_cli=$(realpath -m "$2") windows_cli=$(realpath -m "$3") source_dir=$(realpath -m "$4")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine_environment.sh
. "$here/wine_environment.sh" "$5" || exit 77
if [[ ! -f $windows_cli ]]; then
  echo "SKIPPED: no Windows build ($windows_cli): scripts/build-windows.sh makes it" >&2
  exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/solvane-test-wine.XXXXXX")
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
export SOURCE_DATE_EPOCH=1796653815 TZ=UTC LC_ALL=C.UTF-8
failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# convert SYSTEM FOLDER ARGS...: runs one build in FOLDER (made, holding a
# copy of the settings), keeping its exit status and messages there.
convert() {
  local system=$1 folder=$2; shift 2
  mkdir -p "$folder"
  cp "$source_dir/settings/solvane.ini" "$folder/settings.ini"
  (
    cd "$folder" || exit 1
    if [[ $system == linux ]]; then
      "$linux_cli" "$@" --settings settings.ini >stdout 2>stderr
    else
      wine "$windows_cli" "$@" --settings settings.ini >stdout 2>stderr
    fi
    echo $? >status
  )
  sed -i 's/\r$//' "$folder/stdout" "$folder/stderr"
}

# same NAME ARGS...: the Linux and the Windows build, each in its own folder
# holding the inputs under in/, agree on everything they leave there, and
# end with the exit status $expected (0 unless the caller sets it).
expected=0
same() {
  local name=$1; shift
  local a="$work/runs/linux" b="$work/runs/windows" folder
  rm -rf "$work/runs"
  for folder in "$a" "$b"; do
    mkdir -p "$folder"
    cp -r "$work/in" "$folder/in"
  done
  convert linux "$a" "$@"
  convert windows "$b" "$@"
  if ! diff -r "$a" "$b" >"$work/diff" 2>&1; then
    fail "$name: the Windows build differs from the Linux build"
    head -30 "$work/diff" >&2
  elif [[ $(cat "$a/status") != "$expected" ]]; then
    fail "$name: both builds ended with $(cat "$a/status"), not $expected: $(cat "$a/stderr")"
  fi
}

# snapshot FOLDER: every entry under FOLDER with its mode and checksum.
snapshot() {
  (cd "$1" && find . -printf '%p %m\n' | sort && find . -type f -print0 | sort -z | xargs -0 md5sum)
}

case $case_name in
  examples)
    checked=0
    for arguments in "$source_dir"/examples/*/arguments; do
      example=$(basename "$(dirname "$arguments")")
      rm -rf "$work/in"
      mkdir -p "$work/in"
      args=()
      while IFS= read -r argument; do
        [[ -z $argument ]] && continue
        if [[ -f $source_dir/$argument ]]; then
          cp "$source_dir/$argument" "$work/in/"
          argument=in/$(basename "$argument")
        fi
        args+=("$argument")
      done <"$arguments"
      same "$example" "${args[@]}" --output-dir out
      for options in "--kicad-project --preview preview --stats report.txt" "--per-instance --kicad-pcb --stats -" \
                     "--no-ref-names --no-values --pcb-dir board"; do
        read -r -a extra <<<"$options"
        same "$example with $options" "${args[@]}" --output-dir out "${extra[@]}"
      done
      checked=$((checked + 1))
    done
    [[ $checked -gt 0 ]] || fail "no example found under $source_dir/examples"
    # Failed runs: the same status and message, and nothing written.
    rm -rf "$work/in"
    mkdir -p "$work/in"
    cp "$source_dir/examples/filter/filter.s01" "$work/in/filter.sch"
    head -c 700 "$source_dir/examples/filter/filter.pcb" >"$work/in/cut.pcb"
    expected=1
    same "an output over its input" --schematic in/filter.sch
    same "a missing input" --schematic in/none.s01 --output-dir out
    same "a malformed input" --pcb in/cut.pcb --output-dir out
    expected=0
    ;;
  non-latin)
    folder="Схемы"
    rm -rf "$work/in"
    mkdir -p "$work/in/$folder"
    cp "$source_dir/examples/filter/filter.s01" "$work/in/$folder/фильтр.s01"
    cp "$source_dir/examples/filter/filter.pcb" "$work/in/$folder/фильтр.pcb"
    same "non-Latin names" --schematic "in/$folder/фильтр.s01" --pcb "in/$folder/фильтр.pcb" \
      --kicad-project --preview "in/$folder/预览" --output-dir "in/$folder/电路 📐"
    out="$work/runs/windows/in/$folder/电路 📐"
    for file in фильтр.sch фильтр.kicad_sch фильтр.kicad_sym фильтр.pretty/R1.kicad_mod; do
      [[ -s $out/$file ]] || fail "the Windows build did not write $folder/电路 📐/$file"
    done
    [[ -s "$work/runs/windows/in/$folder/预览/фильтр-board.svg" ]] || fail "no board preview under $folder/预览"
    ;;
  read-only)
    mkdir -p "$work/run/in"
    cp "$source_dir"/examples/filter/filter.{s01,pcb} "$work/run/in/"
    args=(--schematic in/filter.s01 --pcb in/filter.pcb --kicad-project --output-dir out)
    convert windows "$work/run" "${args[@]}"
    [[ $(cat "$work/run/status") == 0 ]] || fail "the first conversion failed: $(cat "$work/run/stderr")"
    chmod a-w "$work/run/out/filter.net"
    snapshot "$work/run/out" >"$work/before"
    SOURCE_DATE_EPOCH=1700000000 convert windows "$work/run" "${args[@]}"
    [[ $(cat "$work/run/status") == 1 ]] || fail "a save over a read-only file ended with $(cat "$work/run/status")"
    grep -qx "solvane-cli: Cannot create file out/filter.net: Permission denied" "$work/run/stderr" ||
      fail "unexpected message: $(cat "$work/run/stderr")"
    snapshot "$work/run/out" >"$work/after"
    diff "$work/before" "$work/after" >&2 || fail "the earlier files changed"
    ;;
  *)
    echo "unknown case $case_name" >&2
    exit 2
    ;;
esac
if [[ $failures -gt 0 ]]; then
  echo "$case_name: $failures failures" >&2
  exit 1
fi
echo "$case_name: the Windows build agrees"
