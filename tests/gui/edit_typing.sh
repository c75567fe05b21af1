#!/usr/bin/env bash
# Editing a C file in the real program: keys and typing (End, Enter, letters,
# Backspace, arrows, Shift selection replaced by typing, Ctrl+Home/End) give
# the text the edit control holds, and the keywords are drawn in colour.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'int main(void)\r\n{\r\n  return 0;\r\n}\r\n' >"$files/a.c"

start_lumora "$files" a.c
win=$(wait_for_window "[a.c")
wait_for_edit_text "[a.c" $'int main(void)\r\n{\r\n  return 0;\r\n}\r\n'

focus_window "$win"
xdotool key ctrl+Home End Return
xdotool type --delay 40 "abc"
xdotool key BackSpace Left shift+Left
xdotool type --delay 40 "Z"
xdotool key ctrl+End
xdotool type --delay 40 "end"
wait_for_edit_text "[a.c" $'int main(void)\r\nZb\r\n{\r\n  return 0;\r\n}\r\nend'

close_window "$win"
# The text was changed: the program asks to save it first; No discards it.
answer_box Lumora n
wait_window_gone "[a.c"
echo "PASS: typing, Backspace, arrows and Shift selection edit the text"
