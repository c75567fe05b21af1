#!/usr/bin/env bash
# Editing a C file in the real program: keys and typing (End, Enter, letters,
# Backspace, arrows, Shift selection replaced by typing, Ctrl+Home/End), then
# the mouse (a click in the line-number area takes the whole line, a click
# right of a line's end or below the text puts the caret there, a drag
# selects) give the text the edit control holds. What a user would see go
# wrong: letters in the wrong place, or a click that selects the wrong text.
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

# The control's client area in the window's coordinates; the first row is
# at its top, and the line-number area of a C file is at its left.
read -r ax ay aw ah < <(wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "[a.c" --area | tr -d '\r')
row1=$((ay + 5))
xdotool mousemove --window "$win" $((ax + 3)) $row1 click 1
xdotool type --delay 40 "int f(void)"
xdotool key Return
wait_for_edit_text "[a.c" $'int f(void)\r\nZb\r\n{\r\n  return 0;\r\n}\r\nend'
xdotool mousemove --window "$win" $((ax + aw - 40)) $row1 click 1
xdotool type --delay 40 ";"
xdotool mousemove --window "$win" $((ax + aw / 2)) $((ay + ah - 20)) click 1
xdotool type --delay 40 "!"
wait_for_edit_text "[a.c" $'int f(void);\r\nZb\r\n{\r\n  return 0;\r\n}\r\nend!'
# A drag from the first line's number to below the text selects it all.
xdotool mousemove --window "$win" $((ax + 3)) $row1 mousedown 1
xdotool mousemove --window "$win" $((ax + aw / 2)) $((ay + ah / 2))
xdotool mousemove --window "$win" $((ax + aw / 2)) $((ay + ah - 20)) mouseup 1
xdotool type --delay 40 "x"
wait_for_edit_text "[a.c" "x"

close_window "$win"
# The text was changed: the program asks to save it first; No discards it.
answer_box Lumora n
wait_window_gone "[a.c"
echo "PASS: keys, typing and the mouse edit the text"
