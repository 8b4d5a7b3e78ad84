# shellcheck shell=bash
# Sourced by the eeschema_*.sh scripts: runs KiCad's eeschema on a private
# virtual display with a private settings folder, and cleans both up.
#
#   eeschema_session_require        exit 77 (skipped) when Xvfb, xdotool or eeschema is missing;
#                                   then the session's UTF-8 locale (below) is in force
#   eeschema_session_start FILE     copy FILE's folder, start Xvfb and eeschema on the copy
#                                   (= eeschema_session_prepare FILE; eeschema_session_launch)
#   eeschema_session_await_editor   wait until the editor shows the file, or a dialog stops it
#   eeschema_session_windows        print the titles of the visible windows, one a line
#   eeschema_session_await_window REGEX SECONDS   print the id of the first visible window
#                                   whose title matches REGEX (extended), or fail
#
# The session state lives in the session_* variables; an EXIT trap kills
# eeschema and Xvfb (by their own process ids) and removes the temporary
# folder, however the script ends. Every wait is bounded.
#
# Environment: SOLVANE_EESCHEMA_TIMEOUT (seconds to wait for the editor,
# default 60), SOLVANE_EESCHEMA_SETTLE (seconds to wait for late dialogs after
# the editor appeared, default 5), SOLVANE_EESCHEMA_SCREENSHOT (a .png path:
# when the script fails, the screen is saved there before the session ends,
# if ImageMagick's `import` is installed; a picture of an earlier run is
# removed when the session starts).

session_lib_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
session_dir=
session_xvfb_pid=
session_eeschema_pid=
session_display=
session_file=

# The editor's title once a file is loaded: "<name> [<name>/] — Schematic
# Editor", with a leading "*" when the file was changed on loading. Before
# that it reads "[no schematic loaded] — Schematic Editor". The dash needs a
# UTF-8 locale (under LC_ALL=C, or a LANG the machine lacks, eeschema leaves
# the title empty) and the words an untranslated one: the session runs, and
# these scripts compare, in an English UTF-8 locale of the machine, whatever
# the caller's.
readonly session_editor_title=' — Schematic Editor$'
readonly session_empty_editor_title='^\[no schematic loaded\]'

eeschema_session_require() {
  local tool
  for tool in Xvfb xdotool eeschema; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "skipped: $tool is not installed (Debian packages xvfb, xdotool, kicad)"
      exit 77
    fi
  done
  local utf8
  if ! utf8=$(eeschema_session_utf8_locale); then
    echo "skipped: no UTF-8 locale on this machine (locale -a)"
    exit 77
  fi
  export LC_ALL=$utf8 LANG=$utf8
  unset LANGUAGE
}

# The name of an installed UTF-8 locale, English if there is one (C.UTF-8 is
# always there on Debian); fails when there is none.
eeschema_session_utf8_locale() {
  local available language
  available=$(locale -a 2>/dev/null)
  for language in C en_US en_GB; do
    grep -Ei -m 1 "^$language\.utf-?8\$" <<<"$available" && return 0
  done
  grep -Ei -m 1 '\.utf-?8$' <<<"$available"
}

eeschema_session_cleanup() {
  local status=$?
  if [[ $status -ne 0 && -n ${SOLVANE_EESCHEMA_SCREENSHOT:-} && -n $session_display ]] &&
    command -v import >/dev/null 2>&1; then
    DISPLAY=$session_display import -window root "$SOLVANE_EESCHEMA_SCREENSHOT" >/dev/null 2>&1 &&
      echo "screen saved to $SOLVANE_EESCHEMA_SCREENSHOT"
  fi
  local pid
  for pid in "$session_eeschema_pid" "$session_xvfb_pid"; do
    [[ -n $pid ]] || continue
    kill "$pid" 2>/dev/null
    # A process that ignores the request for two seconds is killed.
    for _ in 1 2 3 4 5 6 7 8 9 10; do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  session_eeschema_pid=
  session_xvfb_pid=
  [[ -n $session_dir ]] && rm -rf "$session_dir"
  session_dir=
}

eeschema_session_start() {
  eeschema_session_prepare "$1"
  eeschema_session_launch
}

# Makes the temporary folder: the settings folder in "$session_dir/home", a
# copy of FILE's folder in "$session_dir/project", "$session_dir/out".
eeschema_session_prepare() {
  local file=$1
  if [[ ! -f $file ]]; then
    echo "error: no such file: $file" >&2
    exit 1
  fi
  [[ -z ${SOLVANE_EESCHEMA_SCREENSHOT:-} ]] || rm -f "$SOLVANE_EESCHEMA_SCREENSHOT"
  trap eeschema_session_cleanup EXIT
  trap 'exit 1' INT TERM HUP

  # Only plain characters in the folder's path: the netlist script types a
  # path into a file dialog.
  session_dir=$(mktemp -d "${TMPDIR:-/tmp}/solvane-eeschema.XXXXXX")
  if [[ ! $session_dir =~ ^[A-Za-z0-9/._-]+$ ]]; then
    rm -rf "$session_dir"
    session_dir=$(mktemp -d /tmp/solvane-eeschema.XXXXXX)
  fi

  # eeschema may write beside the file it opens (project settings, backups):
  # it opens a copy of the file's folder.
  mkdir -p "$session_dir/home" "$session_dir/project" "$session_dir/out"
  cp -R "$session_lib_dir/kicad_home/." "$session_dir/home/"
  chmod -R u+w "$session_dir/home"
  cp -R "$(dirname "$file")/." "$session_dir/project/"
  session_file=$session_dir/project/$(basename "$file")
}

# Starts Xvfb, then eeschema on the copy made by eeschema_session_prepare;
# settings written into "$session_dir/home" before this call are the ones
# eeschema reads.
eeschema_session_launch() {
  # -displayfd: Xvfb picks a free display and writes its number when ready.
  Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$session_dir/display" >"$session_dir/xvfb.log" 2>&1 &
  session_xvfb_pid=$!
  local i
  for ((i = 0; i < 100; i++)); do
    [[ -s $session_dir/display ]] && break
    if ! kill -0 "$session_xvfb_pid" 2>/dev/null; then
      echo "error: Xvfb did not start:" >&2
      cat "$session_dir/xvfb.log" >&2
      exit 1
    fi
    sleep 0.1
  done
  if [[ ! -s $session_dir/display ]]; then
    echo "error: Xvfb gave no display within 10 s" >&2
    exit 1
  fi
  session_display=:$(tr -dc '0-9' <"$session_dir/display")

  (
    cd "$session_dir/project" || exit 1
    unset WAYLAND_DISPLAY KICAD_CONFIG_HOME
    exec env HOME="$session_dir/home" XDG_CONFIG_HOME="$session_dir/home/.config" \
      DISPLAY="$session_display" GDK_BACKEND=x11 NO_AT_BRIDGE=1 \
      eeschema "$session_file" >"$session_dir/eeschema.log" 2>&1
  ) &
  session_eeschema_pid=$!
}

# Titles of the visible windows that have one, one a line, sorted.
eeschema_session_windows() {
  local id
  DISPLAY=$session_display xdotool search --onlyvisible --name . 2>/dev/null |
    while read -r id; do DISPLAY=$session_display xdotool getwindowname "$id" 2>/dev/null; done |
    grep -v '^$' | sort -u
}

# Copies its input with two spaces before every line.
eeschema_session_indent() {
  sed 's/^/  /'
}

# Waits until the editor shows the file, or until some other window (a
# question, an error) has been on the screen for three seconds while the
# editor has not, or until eeschema ends; then waits SOLVANE_EESCHEMA_SETTLE
# seconds for late dialogs. Returns 0 when the editor shows the file.
eeschema_session_await_editor() {
  local timeout=${SOLVANE_EESCHEMA_TIMEOUT:-60} settle=${SOLVANE_EESCHEMA_SETTLE:-5}
  local start=$SECONDS blocked_since='' titles
  while ((SECONDS - start < timeout)); do
    if ! kill -0 "$session_eeschema_pid" 2>/dev/null; then
      echo "error: eeschema ended before showing the file; its output:" >&2
      tail -n 20 "$session_dir/eeschema.log" >&2
      return 1
    fi
    titles=$(eeschema_session_windows)
    if grep -E -- "$session_editor_title" <<<"$titles" | grep -Evq -- "$session_empty_editor_title"; then
      sleep "$settle"
      return 0
    fi
    if grep -Ev -- "$session_editor_title" <<<"$titles" | grep -q .; then
      [[ -n $blocked_since ]] || blocked_since=$SECONDS
      if ((SECONDS - blocked_since >= 3)); then
        sleep "$settle"
        return 1
      fi
    else
      blocked_since=
    fi
    sleep 0.25
  done
  echo "error: the schematic editor did not show the file within $timeout s" >&2
  return 1
}

# The editor window's id (the file is loaded).
eeschema_session_editor_window() {
  local id
  for id in $(DISPLAY=$session_display xdotool search --onlyvisible --name -- "$session_editor_title" 2>/dev/null); do
    if ! DISPLAY=$session_display xdotool getwindowname "$id" | grep -Eq -- "$session_empty_editor_title"; then
      echo "$id"
      return 0
    fi
  done
  return 1
}

eeschema_session_await_window() {
  local regex=$1 seconds=$2 start=$SECONDS id
  while ((SECONDS - start < seconds)); do
    id=$(DISPLAY=$session_display xdotool search --onlyvisible --name -- "$regex" 2>/dev/null | head -n 1)
    if [[ -n $id ]]; then
      echo "$id"
      return 0
    fi
    kill -0 "$session_eeschema_pid" 2>/dev/null || return 1
    sleep 0.2
  done
  return 1
}

# Gives the keyboard to a window (there is no window manager to do it).
eeschema_session_focus() {
  DISPLAY=$session_display xdotool windowfocus --sync "$1" 2>/dev/null ||
    DISPLAY=$session_display xdotool windowfocus "$1"
  sleep 0.3
}

# Clicks the left button at X, Y inside a window.
eeschema_session_click() {
  DISPLAY=$session_display xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

eeschema_session_key() {
  DISPLAY=$session_display xdotool key --clearmodifiers "$@"
}

eeschema_session_type() {
  DISPLAY=$session_display xdotool type --delay 15 -- "$1"
}
