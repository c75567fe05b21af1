#!/usr/bin/env bash
# The jump dialog (Ctrl+J) as a user meets it: a line past the last, line
# 0 or a pasted text that is no number is refused with a message that
# gives the range, the dialog staying open with the text selected so that
# the next number typed replaces it; Cancel leaves the caret where it was;
# a good number goes there. What a user would see go wrong: a silent jump
# to the last line, or a dialog that cannot be left but by a jump.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'one\r\ntwo\r\nthree\r\nfour\r\nfive' >"$files/j.txt"
if [ "$GUI_JA" = 1 ]; then
  range="1 から 5 までの行番号を入力してください。"
else
  range="Enter a line number from 1 to 5."
fi

# refused: the message with the range is up; Enter closes it and the dialog
# still holds $1.
refused() {
  wait_question "$range"
  answer_box Lumora Return
  wait_dialog_gone Lumora
  [ "$(dlg "$T_JUMP" get 1007)" = "$1" ] || fail "the field holds \"$(dlg "$T_JUMP" get 1007)\", not $1"
}

start_lumora "$files" j.txt
win=$(wait_for_window "[j.txt] - Lumora")
focus_window "$win"
xdotool key ctrl+Home ctrl+j
wait_for_exact_window "$T_JUMP" >/dev/null
xdotool type --delay 60 9
xdotool key Return
refused 9
# The text was left selected: the 0 typed replaces the 9.
xdotool type --delay 60 0
xdotool key Return
refused 0
# A paste brings what typing cannot.
dlg "$T_JUMP" set 1007 12x click 1 >/dev/null
refused 12x
xdotool key Escape
wait_dialog_gone "$T_JUMP"
xdotool type --delay 60 X
wait_for_edit_text "[j.txt" $'Xone\r\ntwo\r\nthree\r\nfour\r\nfive'

xdotool key ctrl+j
wait_for_exact_window "$T_JUMP" >/dev/null
xdotool type --delay 60 3
xdotool key Return
wait_dialog_gone "$T_JUMP"
xdotool type --delay 60 Y
wait_for_edit_text "[j.txt" $'Xone\r\ntwo\r\nYthree\r\nfour\r\nfive'
close_window "$win"
answer_box Lumora n
wait_window_gone "[j.txt"
echo "PASS: the jump dialog refuses lines outside the text with the range, cancels and jumps"
