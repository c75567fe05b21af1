#!/usr/bin/env bash
# Ctrl+Tab and Ctrl+Shift+Tab bring the program's other window to the front,
# across processes. What a user would see go wrong: the keys doing nothing,
# or the same window coming back.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
echo one >"$files/a.txt"
echo two >"$files/b.txt"
start_lumora "$files" a.txt
wa=$(wait_for_window "[a.txt] - Lumora")
start_lumora "$files" b.txt
wb=$(wait_for_window "[b.txt] - Lumora")

# The window on top of the X stack, among the two (xwininfo lists the
# root's children from the top down).
top_of_two() {
  xwininfo -root -children | awk '/"\[(a|b)\.txt\] - Lumora"/ {print $1; exit}'
}
wait_top() {
  local want=$1 step=$2 deadline=$((SECONDS + GUI_TIMEOUT)) top
  while [ $SECONDS -lt $deadline ]; do
    top=$(top_of_two)
    [ "$((top))" = "$((want))" ] && return 0
    sleep 0.2
  done
  fail "$step: window $(xdotool getwindowname "$top" 2>/dev/null) is on top, expected $(xdotool getwindowname "$want")"
}

focus_window "$wb"
wait_top "$wb" "a click"
xdotool key ctrl+Tab
wait_top "$wa" "Ctrl+Tab"
focus_window "$wa"
xdotool key ctrl+shift+Tab
wait_top "$wb" "Ctrl+Shift+Tab"
close_window "$wa"
close_window "$wb"
wait_window_gone "] - Lumora"
echo "PASS: Ctrl+Tab and Ctrl+Shift+Tab switch between the processes' windows"
