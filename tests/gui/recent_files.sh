#!/usr/bin/env bash
# The recent files of two processes: each load is recorded in the shared
# settings file and every window's Recent Files menu is rebuilt at once, so
# that a window opened before another process loaded a file can open that
# file from its menu. What a user would see go wrong: a file missing from
# the menu of the other window, or one process's entry overwriting the
# other's.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
echo alpha >"$files/a.txt"
echo beta >"$files/b.txt"

# P1 has no file; P2 opens a.txt, P3 opens b.txt.
start_lumora "$files"
p1=$(wait_for_window "[$T_UNTITLED] - Lumora")
start_lumora "$files" a.txt
p2=$(wait_for_window "[a.txt] - Lumora")
start_lumora "$files" b.txt
p3=$(wait_for_window "[b.txt] - Lumora")

user_key() { tr -d '\r' <"$GUI_INI" | grep -a "^$1=" | head -1 | cut -d= -f2-; }
[ "$(user_key MRU1)" = "$(winepath -w "$files/b.txt")" ] || fail "MRU1 is $(user_key MRU1)"
[ "$(user_key MRU2)" = "$(winepath -w "$files/a.txt")" ] || fail "MRU2 is $(user_key MRU2)"

# P1's menu has both, newest first: its second entry loads a.txt into the
# untitled window.
focus_window "$p1"
xdotool key alt+f
wait_menus 1
xdotool key "$K_RECENT"
wait_menus 2
xdotool key Down Return
wait_for_title "$p1" "[a.txt] - Lumora"
wait_for_edit_text "[a.txt" $'alpha\r\n'
# Loading a.txt again moved it to the top for everyone.
[ "$(user_key MRU1)" = "$(winepath -w "$files/a.txt")" ] || fail "after the reload MRU1 is $(user_key MRU1)"
[ "$(user_key MRU2)" = "$(winepath -w "$files/b.txt")" ] || fail "after the reload MRU2 is $(user_key MRU2)"

# Closed from the top of the stack down (P1 was raised last, P3 opened
# after P2 at the same place), each gone before the next: a click meant for
# a lower window that a higher one still covers would close the higher one.
for w in "$p1" "$p3" "$p2"; do
  close_window "$w"
  poll_until 0.2 bash -c '! xdotool getwindowname "$1" >/dev/null 2>&1' _ "$w" ||
    fail "window $w still open after Alt+F4"
done
wait_window_gone "] - Lumora"
echo "PASS: recent files shared and refreshed across processes"
