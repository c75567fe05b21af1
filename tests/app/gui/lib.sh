# Helpers for scenarios that drive the real program under Wine in Xvfb with
# xdotool; sourced by each scenario. Needs DISPLAY (scripts/test provides one).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/env.sh"

: "${DISPLAY:?GUI scenarios need an X display (run them through scripts/test)}"

GUI_TIMEOUT=${GUI_TIMEOUT:-40}
GUI_WORK=$(mktemp -d /tmp/lumora-gui.XXXXXX)
GUI_PIDS=()

# Every process whose window the scenario saw, and those it started, end with
# the scenario, whether it passes or not.
gui_cleanup() {
  local pid
  for pid in "${GUI_PIDS[@]}" $(cat "$GUI_WORK/pids" 2>/dev/null); do
    kill "$pid" 2>/dev/null || true
  done
  rm -rf "$GUI_WORK"
}
trap gui_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local shot="${LUMORA_BUILD}/gui-failure-$(basename "$0" .sh).png"
  import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" >&2
  exit 1
}

# Starts the program in the background in folder $1 with the remaining
# arguments; sets GUI_PID.
start_lumora() {
  local dir=$1
  shift
  # The program's output goes to a log, not to the test runner's pipe, which a
  # process the program launched could otherwise hold open.
  (cd "$dir" && exec wine "$LUMORA_BIN/Lumora.exe" "$@" </dev/null >>"$GUI_WORK/wine.log" 2>&1) &
  GUI_PID=$!
  GUI_PIDS+=("$GUI_PID")
}

# Prints the id of the one visible window whose title contains $1, waiting for it.
wait_for_window() {
  local deadline=$((SECONDS + GUI_TIMEOUT)) ids
  while [ $SECONDS -lt $deadline ]; do
    ids=$(xdotool search --onlyvisible --name -- "$1" 2>/dev/null || true)
    if [ -n "$ids" ]; then
      [ "$(echo "$ids" | wc -l)" -eq 1 ] || fail "more than one window titled *$1*"
      xdotool getwindowpid "$ids" >>"$GUI_WORK/pids" 2>/dev/null || true
      echo "$ids"
      return 0
    fi
    sleep 0.2
  done
  fail "no window titled *$1* within $GUI_TIMEOUT s"
}

wait_window_gone() {
  local deadline=$((SECONDS + GUI_TIMEOUT))
  while [ $SECONDS -lt $deadline ]; do
    xdotool search --onlyvisible --name -- "$1" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "window titled *$1* still open after $GUI_TIMEOUT s"
}

window_title() { xdotool getwindowname "$1"; }
window_pid() { xdotool getwindowpid "$1"; }

# Activates the window by clicking into its client area.
focus_window() {
  xdotool mousemove --window "$1" 60 60 click 1
  sleep 0.3
}

# Closes a window as a user would: click into it, then Alt+F4.
close_window() {
  focus_window "$1"
  xdotool key alt+F4
}

# Waits until the edit control in the window titled *$1* holds exactly $2
# (read through its WM_GETTEXT by edit_text.exe).
wait_for_edit_text() {
  local deadline=$((SECONDS + GUI_TIMEOUT)) text=""
  while [ $SECONDS -lt $deadline ]; do
    text=$(wine "$LUMORA_BUILD/tests/app/gui/edit_text.exe" "$1" 2>/dev/null; echo .)
    text=${text%.}
    [ "$text" == "$2" ] && return 0
    sleep 0.3
  done
  fail "edit control of *$1* holds $(printf '%q' "$text"), expected $(printf '%q' "$2")"
}
