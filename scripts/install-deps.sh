#!/usr/bin/env bash
# Installs the Debian packages Solvane needs to build, test and run, when missing.
# With --fuzz, also clang and its libFuzzer runtime (for fuzz/run.sh only);
# with --packaging, what packaging/ needs to build and check the Debian
# package (dpkg-dev, lintian, desktop-file-validate, appstreamcli, and
# debootstrap for the check on a clean Debian).
set -euo pipefail

packages=(g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev)
case "${1:-}" in
  --fuzz) packages+=(clang libclang-rt-14-dev) ;;
  --packaging) packages+=(dpkg-dev lintian desktop-file-utils appstream debootstrap) ;;
esac
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
    missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Missing packages (${missing[*]}); run as root or install sudo." >&2; exit 1; }
  sudo=(sudo)
fi
echo "Installing: ${missing[*]}" >&2
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
