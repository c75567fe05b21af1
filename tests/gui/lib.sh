# Helpers for scenarios that drive the real program under Wine in Xvfb with
# xdotool; sourced by each scenario. Needs DISPLAY (scripts/test provides one).
set -euo pipefail
# A command that ends the scenario through `set -e` says which one it was
# (without it a scenario under load once failed with no word at all). Only
# the scenario's own shell speaks: a failure inside a command substitution
# is told where its value is used.
set -E
trap 'rc=$?; [ "$BASH_SUBSHELL" = 0 ] && echo "FAIL: $(basename "$0"):$LINENO: \"$BASH_COMMAND\" exited with $rc" >&2' ERR
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/env.sh"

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
  local name
  name=$(basename "$0" .sh)
  # The English and the Japanese run of a scenario may fail side by side.
  [[ ${LC_ALL:-} == ja_JP* ]] && name+=_japanese
  local shot="${LUMORA_BUILD}/gui-failure-$name.png"
  import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" >&2
  cp "$GUI_WORK/wine.log" "${LUMORA_BUILD}/gui-failure-$name.log" 2>/dev/null || true
  exit 1
}

# Each scenario runs its own copy of the program and its "type" folder, so
# that the settings file beside it (Lumora.ini) starts missing, as on a first
# run, and no scenario sees another's settings or recent files.
GUI_APP=$GUI_WORK/app
mkdir -p "$GUI_APP"
cp "$LUMORA_BIN/Lumora.exe" "$GUI_APP/"
cp -r "$LUMORA_BIN/type" "$GUI_APP/"
GUI_INI=$GUI_APP/Lumora.ini
# Recovery copies that an earlier scenario in this prefix left (its cleanup
# kills windows that may hold modified text) would greet this one's start
# with their dialog.
rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Local/Lumora/Recovery

# Starts the program in the background in folder $1 with the remaining
# arguments; sets GUI_PID.
start_lumora() {
  local dir=$1
  shift
  # The program's output goes to a log, not to the test runner's pipe, which a
  # process the program launched could otherwise hold open.
  (cd "$dir" && exec wine "$GUI_APP/Lumora.exe" "$@" </dev/null >>"$GUI_WORK/wine.log" 2>&1) &
  GUI_PID=$!
  GUI_PIDS+=("$GUI_PID")
}

# poll_until INTERVAL COMMAND...: runs COMMAND every INTERVAL seconds until
# it succeeds (status 0) or GUI_TIMEOUT seconds have passed (status 1).
poll_until() {
  local interval=$1 deadline=$((SECONDS + GUI_TIMEOUT))
  shift
  while [ $SECONDS -lt $deadline ]; do
    "$@" && return 0
    sleep "$interval"
  done
  return 1
}

# $1 as a regular expression that matches exactly that text (xdotool's
# --name takes a regular expression, and titles hold "[" and ".").
literal_pattern() { printf '%s' "$1" | sed 's/[][\\.*^$+?(){}|]/\\&/g'; }

# Prints the id of the one visible window whose title contains $1, waiting for it.
wait_for_window() {
  local deadline=$((SECONDS + GUI_TIMEOUT)) ids pattern
  pattern=$(literal_pattern "$1")
  while [ $SECONDS -lt $deadline ]; do
    ids=$(xdotool search --onlyvisible --name -- "$pattern" 2>/dev/null || true)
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

no_window_matching() { ! xdotool search --onlyvisible --name -- "$1" >/dev/null 2>&1; }
wait_window_gone() {
  poll_until 0.2 no_window_matching "$(literal_pattern "$1")" ||
    fail "window titled *$1* still open after $GUI_TIMEOUT s"
}

window_title() { xdotool getwindowname "$1"; }
window_pid() { xdotool getwindowpid "$1"; }

# Activates the window by clicking into its client area, after raising it
# above any other window at the same place and giving it the X focus (with no
# window manager Wine moves the X focus only to windows it activates itself).
focus_window() {
  xdotool windowraise "$1"
  xdotool windowfocus "$1"
  sleep 0.2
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
    text=$(wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "$1" 2>/dev/null; echo .)
    text=${text%.}
    [ "$text" == "$2" ] && return 0
    sleep 0.3
  done
  fail "edit control of *$1* holds $(printf '%q' "$text"), expected $(printf '%q' "$2")"
}

# Prints the id of the one visible window titled exactly $1 (a message box,
# a dialog), waiting for it.
wait_for_exact_window() {
  local deadline=$((SECONDS + GUI_TIMEOUT)) ids
  while [ $SECONDS -lt $deadline ]; do
    ids=$(xdotool search --onlyvisible --name -- "^$(literal_pattern "$1")\$" 2>/dev/null || true)
    if [ -n "$ids" ]; then
      echo "$ids" | tail -1
      return 0
    fi
    sleep 0.2
  done
  fail "no window titled exactly \"$1\" within $GUI_TIMEOUT s"
}

# Answers the question box titled $1 with key $2 (y, n, or Escape for
# Cancel) once it is on screen.
answer_box() {
  local box
  box=$(wait_for_exact_window "$1")
  xdotool windowfocus "$box" 2>/dev/null || true
  sleep 0.2
  xdotool key "$2"
}

# dlg TITLE COMMAND [ID [TEXT]]...: dlg_ctl.exe on the dialog titled exactly
# TITLE, retried until the dialog and controls are there; its output printed.
# Several commands run in one Wine process; a retry runs them all again, so
# only the last may be one that must not happen twice (a click).
dlg() {
  local deadline=$((SECONDS + GUI_TIMEOUT)) out
  while [ $SECONDS -lt $deadline ]; do
    if out=$(wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" "$@" 2>/dev/null); then
      printf '%s' "$out"
      return 0
    fi
    sleep 0.3
  done
  fail "dialog \"$1\": dlg_ctl $* did not succeed within $GUI_TIMEOUT s"
}

# Waits until no visible window is titled exactly $1.
no_dialog_titled() { ! wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" "$1" exists 2>/dev/null; }
wait_dialog_gone() {
  poll_until 0.3 no_dialog_titled "$1" || fail "dialog \"$1\" still open after $GUI_TIMEOUT s"
}

# Waits until the program's question (a window titled as the program) is up
# and the text of its controls holds $1.
question_says() {
  local out
  out=$(wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" Lumora controls 2>/dev/null) &&
    [[ $out == *"$1"* ]]
}
wait_question() {
  poll_until 0.3 question_says "$1" ||
    fail "no question saying \"$1\": $(dlg Lumora controls | tr -d '\r' | tail -5)"
}

# Waits until file $1 holds exactly the bytes of file $2.
wait_for_bytes() {
  poll_until 0.3 cmp -s "$1" "$2" ||
    fail "$1 holds $(od -An -c "$1" 2>/dev/null | head -3 | tr -s ' '), expected $(od -An -c "$2" | head -3 | tr -s ' ')"
}

# Waits until $1 menus of the program are open (a menu bar's menu is 1, its
# submenu 2): Wine shows each as a visible window without a title.
open_menus() {
  local id n=0
  for id in $(xdotool search --onlyvisible --class lumora.exe 2>/dev/null); do
    [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] && n=$((n + 1))
  done
  echo "$n"
}
at_least_menus() { [ "$(open_menus)" -ge "$1" ]; }
wait_menus() {
  poll_until 0.1 at_least_menus "$1" || fail "$1 menus were to be open, $(open_menus) are"
}

# Waits until file $1 has a line that is exactly $2 (the settings file is
# written as the process ends, after its window is gone).
has_line() { tr -d '\r' <"$1" 2>/dev/null | grep -qaxF -- "$2"; }
wait_for_line() {
  poll_until 0.2 has_line "$1" "$2" ||
    fail "$1 has no line \"$2\": $(tr -d '\r' <"$1" 2>/dev/null | head -40)"
}

# Waits until the title of window $1 is exactly $2.
wait_for_title() {
  local deadline=$((SECONDS + GUI_TIMEOUT)) t=""
  while [ $SECONDS -lt $deadline ]; do
    t=$(xdotool getwindowname "$1" 2>/dev/null || true)
    [ "$t" == "$2" ] && return 0
    sleep 0.2
  done
  fail "title is \"$t\", expected \"$2\""
}

# The texts the scenarios look for, in the language of the locale they run
# in (LC_ALL=ja_JP.UTF-8 gives the Japanese resources and dialogs).
if [[ ${LC_ALL:-} == ja_JP* ]]; then
  GUI_JA=1
  # Without the locale Wine falls back to English and every title differs.
  locale -a 2>/dev/null | grep -qix 'ja_JP.utf8' ||
    fail "the ja_JP.UTF-8 locale is missing (scripts/setup generates it)"
  T_SAVE_AS="名前を付けて保存"
  T_OPEN="開く"
  T_REOPEN="開き直す"
  T_JUMP="指定行へジャンプ"
  T_FIND="検索と置換"
  T_CONFIG="エディタ設定"
  T_ERROR="エラー"
  T_LATIN1="欧米"
  T_UNTITLED="無題" # the title bar's name of a document without a file
  K_RECENT=m  # the mnemonic of the File menu's recent files
  K_DOCTYPE=t # the mnemonic of the View menu's document types
  K_CUT=x     # the mnemonic of the Edit menu's Cut
else
  GUI_JA=0
  T_SAVE_AS="Save As"
  T_OPEN="Open"
  T_REOPEN="ReOpen File"
  T_JUMP="Jump To"
  T_FIND="Find & Replace"
  T_CONFIG="Config"
  T_ERROR="Error"
  T_LATIN1="Latin-1"
  T_UNTITLED="Untitled"
  K_RECENT=e
  K_DOCTYPE=d
  K_CUT=t
fi
