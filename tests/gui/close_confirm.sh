#!/usr/bin/env bash
# Closing a changed document asks first: Cancel keeps the window and the
# text, No closes without writing, Yes writes and closes. What a user would
# see go wrong: work lost on a close, or a file written without asking.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'text\r\n' >"$files/c.txt"
printf 'text\r\n' >"$GUI_WORK/original"

edit_and_close() {
  start_lumora "$files" c.txt
  win=$(wait_for_window "[c.txt] - Lumora")
  focus_window "$win"
  xdotool key ctrl+Home
  xdotool type --delay 40 "new "
  wait_for_title "$win" "[c.txt *] - Lumora"
  close_window "$win"
}

edit_and_close
answer_box Lumora Escape
wait_dialog_gone Lumora
wait_for_edit_text "[c.txt *]" $'new text\r\n'
xdotool search --onlyvisible --name '\[c\.txt \*\] - Lumora' >/dev/null || fail "Cancel closed the window"
wait_for_bytes "$files/c.txt" "$GUI_WORK/original"
close_window "$win"
answer_box Lumora n
wait_window_gone "[c.txt"
wait_for_bytes "$files/c.txt" "$GUI_WORK/original"

edit_and_close
answer_box Lumora y
wait_window_gone "[c.txt"
printf 'new text\r\n' >"$GUI_WORK/want"
wait_for_bytes "$files/c.txt" "$GUI_WORK/want"
echo "PASS: Cancel keeps, No discards, Yes saves"
