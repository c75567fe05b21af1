#!/usr/bin/env bash
# Files dropped from a file manager (the XDND protocol, which Wine turns
# into WM_DROPFILES): on an untitled, unchanged window the file loads in
# that window; on a window that shows a file it opens in a new process, a
# name with a blank as one argument; both land in the recent files. What a
# user would see go wrong: a dropped file that does not open, or one that
# replaces the document in the window it was dropped on.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'first\r\n' >"$files/a.txt"
printf 'second\r\n' >"$files/b c.txt"

drop() {  # drop WINDOW FILE: let go of FILE over the window's text
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/xdnd_drop.py" "$1" 200 200 "$2" ||
    fail "the drop of $2 was not taken"
}

start_lumora "$files"
win=$(wait_for_window "[$T_UNTITLED] - Lumora")
drop "$win" "$files/a.txt"
wait_for_title "$win" "[a.txt] - Lumora"
wait_for_edit_text "[a.txt]" $'first\r\n'

drop "$win" "$files/b c.txt"
win_b=$(wait_for_window "[b c.txt] - Lumora")
wait_for_edit_text "[b c.txt]" $'second\r\n'
[ "$(window_pid "$win")" != "$(window_pid "$win_b")" ] ||
  fail "the second file replaced the first in its window"
window_title "$win" | grep -qF "[a.txt]" || fail "the first window no longer shows a.txt"

close_window "$win_b"
wait_window_gone "[b c.txt]"
close_window "$win"
wait_window_gone "[a.txt]"
# Both were recorded with their full Windows paths, the newest first.
wait_for_line "$GUI_INI" "MRU1=$(winepath -w "$files/b c.txt")"
wait_for_line "$GUI_INI" "MRU2=$(winepath -w "$files/a.txt")"
echo "PASS: a drop loads into the untitled window, a second opens its own process"
