# Sourced by the Wine checks: `. wine_environment.sh PREFIX` sets up Wine
# to run without a display, quietly, in the Wine prefix PREFIX (made by
# wine_prefix.sh), and fails with a SKIPPED message when Wine is missing.
export WINEPREFIX=$(realpath -m "$1") WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset DISPLAY WAYLAND_DISPLAY
if ! command -v wine >/dev/null 2>&1 || ! command -v wineserver >/dev/null 2>&1; then
  echo "SKIPPED: Wine is not installed (scripts/install-windows-tools.sh installs it)" >&2
  return 1
fi
