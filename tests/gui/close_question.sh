#!/usr/bin/env bash
# The question before a changed document closes names it: the file's name,
# or for a document without a file the name its title bar gives; Yes on an
# untitled document asks where to save it. What a user would see go wrong:
# a question that does not say which window's work is at stake.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'text\r\n' >"$files/a.txt"
if [ "$GUI_JA" = 1 ]; then
  named="a.txt への変更を保存しますか?" untitled="無題 への変更を保存しますか?"
else
  named="Save changes to a.txt?" untitled="Save changes to Untitled?"
fi

start_lumora "$files" a.txt
win=$(wait_for_window "[a.txt] - Lumora")
focus_window "$win"
xdotool type --delay 40 "new "
wait_for_title "$win" "[a.txt *] - Lumora"
close_window "$win"
wait_question "$named"
answer_box Lumora Escape
wait_dialog_gone Lumora
close_window "$win"
wait_question "$named"
answer_box Lumora n
wait_window_gone "[a.txt"

start_lumora "$files"
win=$(wait_for_window "[$T_UNTITLED] - Lumora")
focus_window "$win"
xdotool type --delay 40 "draft"
wait_for_title "$win" "[$T_UNTITLED *] - Lumora"
close_window "$win"
wait_question "$untitled"
answer_box Lumora y
dlg "$T_SAVE_AS" set 1152 "$(winepath -w "$files/draft.txt")" click 1 >/dev/null
wait_window_gone "[$T_UNTITLED"
printf 'draft' >"$GUI_WORK/want"
wait_for_bytes "$files/draft.txt" "$GUI_WORK/want"
printf 'text\r\n' >"$GUI_WORK/want"
wait_for_bytes "$files/a.txt" "$GUI_WORK/want"
echo "PASS: the close question names the file, or the untitled document"
