#!/usr/bin/env bash
# packaging/check-deb-on-clean-debian.sh SOLVANE.deb [SUITE [MIRROR]]
#
# Installs the package on a clean Debian (a fresh debootstrap of SUITE,
# default bookworm, minimal variant, from MIRROR, default
# http://deb.debian.org/debian) with `apt-get install ./solvane_*.deb`, so
# that apt fetches exactly the dependencies the package declares, and checks
# there that:
#   - solvane-cli --version prints the version;
#   - the installed solvane-cli converts every example (examples/*/arguments)
#     into its expected files (examples/*/expected), byte for byte;
#   - the menu entry starts the window: its Exec line, on a Tango file, shows
#     the main window on a virtual display (Xvfb, xdotool), and the program
#     keeps its settings in the user's folder, not beside /usr/bin/solvane;
#   - the package is removed again without a trace of its files.
# Needs root, debootstrap and the network; takes a few minutes. The chroot
# lives in a temporary folder under TMPDIR (default /tmp) and is removed,
# with its mounts, however the script ends. Exit 0 when every check passes.
set -euo pipefail
if [[ $# -lt 1 ]]; then
  echo "usage: $0 SOLVANE.deb [SUITE [MIRROR]]" >&2
  exit 2
fi
deb=$(realpath "$1")
suite=${2:-bookworm}
mirror=${3:-http://deb.debian.org/debian}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
if [[ $(id -u) -ne 0 ]]; then
  echo "error: debootstrap and chroot need root" >&2
  exit 2
fi

root=$(mktemp -d "${TMPDIR:-/tmp}/solvane-clean-debian.XXXXXX")
chmod 755 "$root"  # apt's own user reads its downloads there
cleanup() {
  local mount
  for mount in dev/pts dev proc; do
    mountpoint -q "$root/$mount" 2>/dev/null && umount -l "$root/$mount"
  done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

in_root() {
  chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LC_ALL=C.UTF-8 "$@"
}

echo "== debootstrap $suite (minbase) into $root"
start=$SECONDS
debootstrap --variant=minbase "$suite" "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -n 30 "$root.log" >&2; rm -f "$root.log"; exit 1; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
mount --bind /dev "$root/dev"
mount --bind /dev/pts "$root/dev/pts"
echo "   $((SECONDS - start)) s"

echo "== apt-get install ./$(basename "$deb")"
start=$SECONDS
mkdir -p "$root/tmp/solvane"
cp "$deb" "$root/tmp/solvane/"
in_root sh -c 'cd /tmp/solvane && apt-get update -qq &&
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./solvane_*.deb' >/dev/null
echo "   $((SECONDS - start)) s"

echo "== solvane-cli --version"
in_root solvane-cli --version

echo "== the examples, converted by the installed solvane-cli"
cp -R "$source_dir/examples" "$root/tmp/solvane/examples"
for arguments in "$root"/tmp/solvane/examples/*/arguments; do
  example=$(basename "$(dirname "$arguments")")
  out=/tmp/solvane/out/$example
  mkdir -p "$root$out"
  mapfile -t args < <(grep -v '^$' "$arguments")
  # The test suite's clock and locale (tests/support/process.cpp), which the
  # expected files were written under.
  in_root sh -c 'cd /tmp/solvane && exec env SOURCE_DATE_EPOCH=1796653815 LC_ALL=C solvane-cli "$@"' solvane-cli \
    "${args[@]}" --output-dir "$out" --quiet
  if ! diff -r "$root/tmp/solvane/examples/$example/expected" "$root$out" >/dev/null; then
    diff -r "$root/tmp/solvane/examples/$example/expected" "$root$out" | head -n 20 >&2
    echo "FAIL: $example differs from its expected files"
    exit 1
  fi
  echo "   $example: as expected"
done

echo "== the menu entry starts the window"
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xdotool' >/dev/null
exec_line=$(sed -n 's/^Exec=//p' "$root/usr/share/applications/solvane.desktop")
command=${exec_line//%F/\/tmp\/solvane\/examples\/filter\/filter.s01}
echo "   Exec=$exec_line"
# The splash stays four seconds, then the main window shows its caption.
in_root sh -c '
  mkdir -p /tmp/home
  Xvfb :7 -screen 0 1280x1024x24 -nolisten tcp >/tmp/xvfb.log 2>&1 &
  xvfb=$!
  sleep 2
  HOME=/tmp/home DISPLAY=:7 '"$command"' >/tmp/solvane.log 2>&1 &
  solvane=$!
  found=
  for i in $(seq 1 60); do
    found=$(DISPLAY=:7 xdotool search --onlyvisible --name "^Conversor para o Kicad v " 2>/dev/null | head -n 1)
    [ -n "$found" ] && break
    sleep 0.5
  done
  [ -n "$found" ] && DISPLAY=:7 xdotool getwindowname "$found"
  kill $solvane $xvfb 2>/dev/null
  wait $solvane $xvfb 2>/dev/null
  if [ -z "$found" ]; then echo "FAIL: no main window within 30 s"; cat /tmp/solvane.log; exit 1; fi
  cat /tmp/solvane.log
'
if [[ ! -f $root/tmp/home/.config/solvane/solvane.ini ]]; then
  echo "FAIL: no settings in the user's folder (/tmp/home/.config/solvane/solvane.ini)"
  exit 1
fi
if [[ -e $root/usr/bin/solvane.ini ]]; then
  echo "FAIL: the program wrote /usr/bin/solvane.ini"
  exit 1
fi
echo "   settings in the user's folder, none beside /usr/bin/solvane"

echo "== apt-get purge solvane"
in_root sh -c 'DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq solvane' >/dev/null
left=$(in_root sh -c 'ls /usr/bin/solvane /usr/bin/solvane-cli /usr/share/solvane 2>/dev/null' || true)
if [[ -n $left ]]; then
  echo "FAIL: left after purge: $left"
  exit 1
fi
echo "ok: $(basename "$deb") on a clean Debian $suite"
