# Sourced by the scripts that install optional Debian packages
# (install-kicad.sh, install-windows-tools.sh):
#
#   install_optional PURPOSE PACKAGE...
#
# installs the packages with apt-get, as root or through sudo, bounded in
# time, so that a stalled mirror costs the caller minutes, not the whole run.
# Returns non-zero when they cannot be installed; the caller goes on without
# them.
install_optional() {
  local purpose=$1; shift
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Missing: $*; run as root or install sudo." >&2; return 1; }
    sudo=(sudo -n)
  fi
  echo "Installing: $* (for $purpose)" >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive timeout 600 apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive timeout 1200 \
      apt-get install -y -qq --no-install-recommends "$@"
}
