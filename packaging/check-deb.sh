#!/usr/bin/env bash
# packaging/check-deb.sh SOLVANE.deb
#
# Checks a built package without installing it: lintian finds neither an
# error nor a warning; it holds both programs and their manual pages and no
# test tool; its desktop entry passes desktop-file-validate and its metainfo
# `appstreamcli validate --no-net`; its solvane-cli prints the version.
# Needs lintian, desktop-file-utils and appstream
# (scripts/install-deps.sh --packaging). Exit 0 when every check passes.
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d "${TMPDIR:-/tmp}/solvane-check-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT

echo "== lintian"
lintian --fail-on error,warning "$deb"

root=$work/root
dpkg-deb -x "$deb" "$root"
echo "== contents"
for file in usr/bin/solvane usr/bin/solvane-cli usr/share/man/man1/solvane.1.gz \
  usr/share/man/man1/solvane-cli.1.gz usr/share/solvane/solvane.ini usr/share/doc/solvane/copyright \
  usr/share/applications/solvane.desktop usr/share/mime/packages/solvane.xml \
  usr/share/icons/hicolor/scalable/apps/solvane.svg usr/share/icons/hicolor/48x48/apps/solvane.png; do
  [[ -f $root/$file ]] || { echo "FAIL: the package has no /$file"; exit 1; }
done
if find "$root" -name 'solvane-gen*' | grep -q .; then
  echo "FAIL: the package holds solvane-gen"
  exit 1
fi

echo "== desktop-file-validate"
desktop-file-validate "$root/usr/share/applications/solvane.desktop"
echo "== appstreamcli validate --no-net"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml

echo "== solvane-cli --version"
"$root/usr/bin/solvane-cli" --version
echo "ok: $(basename "$deb")"
