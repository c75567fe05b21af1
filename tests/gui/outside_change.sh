#!/usr/bin/env bash
# A file changed or removed by another program while it is open: changed
# while the user works in another window, it is asked about when the user
# comes back, and Reload shows the new text; changed while the window is
# active, it is asked about at once, and "keep my version" keeps the user's
# changes, after which a save asks before it writes over the file; deleted,
# it is said so, and the document then asks at close although its text was
# saved. What a user would see go wrong: a window showing text that is no
# longer the file, their changes lost to a reload or a save they did not
# choose, or a closed window taking the only copy of a deleted file.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'one\r\n' >"$files/a.txt"
printf 'other\r\n' >"$files/b.txt"

# The program's question is titled as the program; its answers are 100,
# 101, ... and Cancel 2.
question_answer() {  # question_answer ID
  wait_for_exact_window Lumora >/dev/null
  dlg Lumora click "$1" >/dev/null
  wait_dialog_gone Lumora
}
question_says() {  # question_says TEXT: the question on screen holds TEXT
  local text
  wait_for_exact_window Lumora >/dev/null
  text=$(dlg Lumora controls | tr -d '\r')
  [[ $text == *"$1"* ]] || fail "the question says: $text"
}
no_question() {
  ! wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" Lumora exists 2>/dev/null ||
    fail "a question came that should not: $(dlg Lumora controls | tr -d '\r' | tail -3)"
}

start_lumora "$files" a.txt
win=$(wait_for_window "[a.txt] - Lumora")
start_lumora "$files" b.txt
other=$(wait_for_window "[b.txt] - Lumora")

# 1. Changed while the user is in the other window: nothing until they
# come back, then the question; Reload shows the file's new text.
focus_window "$other"
printf 'two\r\n' >"$files/a.txt"
sleep 1
no_question
focus_window "$win"
if [ $GUI_JA = 1 ]; then question_says "別のプログラムによって変更されました"; else question_says "was changed by another program"; fi
question_answer 100
wait_for_edit_text "[a.txt] - Lumora" $'two\r\n'
wait_for_title "$win" "[a.txt] - Lumora"

# 2. Changes of the user's own, the file changed while the window is
# active: asked at once; "keep my version" keeps them, and is not asked
# again; the save asks before it writes over the file.
focus_window "$win"
xdotool key ctrl+Home
xdotool type --delay 40 "mine "
wait_for_title "$win" "[a.txt *] - Lumora"
printf 'theirs\r\n' >"$files/a.txt"
question_answer 101
wait_for_edit_text "[a.txt *]" $'mine two\r\n'
focus_window "$other"
focus_window "$win"
sleep 1
no_question
xdotool key ctrl+s
if [ $GUI_JA = 1 ]; then question_says "上書き"; else question_says "writes over those changes"; fi
# Save As stays open to the user; cancelled, it writes nothing, and the
# next save asks again.
question_answer 101
wait_for_exact_window "$T_SAVE_AS" >/dev/null
dlg "$T_SAVE_AS" click 2 >/dev/null
wait_dialog_gone "$T_SAVE_AS"
printf 'theirs\r\n' >"$GUI_WORK/theirs"
cmp -s "$files/a.txt" "$GUI_WORK/theirs" || fail "a cancelled Save As wrote the file"
focus_window "$win"
xdotool key ctrl+s
question_answer 100
printf 'mine two\r\n' >"$GUI_WORK/want"
wait_for_bytes "$files/a.txt" "$GUI_WORK/want"
wait_for_title "$win" "[a.txt] - Lumora"

# 3. Deleted: said so; the saved document now asks at close, and No
# closes it.
focus_window "$win"
rm "$files/a.txt"
wait_for_exact_window "$T_ERROR" >/dev/null
dlg "$T_ERROR" click 1 >/dev/null
wait_dialog_gone "$T_ERROR"
wait_for_title "$win" "[a.txt *] - Lumora"
close_window "$win"
answer_box Lumora n
wait_window_gone "[a.txt"
[ ! -e "$files/a.txt" ] || fail "No wrote the file"
close_window "$other"
wait_window_gone "[b.txt"
echo "PASS: a file changed or removed outside is asked about, reloaded or kept as answered"
