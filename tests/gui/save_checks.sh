#!/usr/bin/env bash
# What a save would change that the user did not touch, asked before
# writing: "é" saved as Shift_JIS asks, and Cancel leaves the file as it was
# with the caret at the "é"; a file with a byte that is no UTF-8 shows a
# marker and asks once; mixed line ends show in the status bar and the save
# says how many change; the character set's part tells why the file was
# read as it was, and so does the reopen dialog. What a user would see go
# wrong: "?" or replaced bytes in a file they did not edit there, or line
# ends changed without a word.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'caf\xc3\xa9\r\n' >"$files/e.txt"
cp "$files/e.txt" "$GUI_WORK/e.orig"
printf 'ok\r\nb\xffd\r\n' >"$files/bad.txt"
printf 'a\r\nb\nc\r\n' >"$files/mix.txt"

status_part() {  # status_part TITLE N: "X Y TEXT" of part N (0-2)
  wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "$1" --status | tr -d '\r' | sed -n "$(($2 + 1))p"
}
wait_status() {  # wait_status TITLE N TEXT
  local deadline=$((SECONDS + GUI_TIMEOUT)) line
  while [ $SECONDS -lt $deadline ]; do
    line=$(status_part "$1" "$2")
    [ "${line#* * }" = "$3" ] && return 0
    sleep 0.2
  done
  fail "status bar part $2 of $1 shows \"${line#* * }\", expected \"$3\""
}
# The program's question before a save: its window is titled as the program.
question_answer() {  # question_answer ID: 100 the first answer, 2 Cancel
  wait_for_exact_window Lumora >/dev/null
  dlg Lumora click "$1" >/dev/null
  wait_dialog_gone Lumora
}
no_question() {
  ! wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" Lumora exists 2>/dev/null ||
    fail "a question came that should not: $(dlg Lumora controls | tr -d '\r' | tail -3)"
}

# 1. "é" as Shift_JIS, through Save As over the same file.
start_lumora "$files" -c65001 e.txt
win=$(wait_for_window "[e.txt] - Lumora")
focus_window "$win"
xdotool key ctrl+End ctrl+Home
xdotool key ctrl+shift+s
dlg "$T_SAVE_AS" set 1152 "$(winepath -w "$files/e.txt")" >/dev/null
dlg "$T_SAVE_AS" select 1002 "$( [ $GUI_JA = 1 ] && echo '日本語(ShiftJIS)' || echo 'Japanese(ShiftJIS)')" >/dev/null
dlg "$T_SAVE_AS" click 1 >/dev/null
# The platform asks first whether to replace the file (Wine's box is
# captioned as an error): Yes.
wait_for_exact_window "$T_ERROR" >/dev/null
dlg "$T_ERROR" click 6 >/dev/null
question_answer 2
wait_dialog_gone "$T_SAVE_AS"
cmp -s "$files/e.txt" "$GUI_WORK/e.orig" || fail "Cancel changed the file: $(od -c "$files/e.txt" | head -2)"
wait_status "[e.txt]" 0 "(1,4)"
wait_status "[e.txt]" 1 "UTF8"
wait_for_title "$win" "[e.txt] - Lumora"
close_window "$win"
wait_window_gone "[e.txt"

# 2. A byte that is no UTF-8: the marker, one question, then none.
start_lumora "$files" -c65001 bad.txt
win=$(wait_for_window "[bad.txt] - Lumora")
wait_status "[bad.txt]" 1 "UTF8!"
focus_window "$win"
xdotool type --delay 40 "x"
xdotool key ctrl+s
question_answer 100
wait_for_title "$win" "[bad.txt] - Lumora"
wait_status "[bad.txt]" 1 "UTF8"
xdotool type --delay 40 "y"
xdotool key ctrl+s
wait_for_title "$win" "[bad.txt] - Lumora"
no_question
close_window "$win"
wait_window_gone "[bad.txt"

# 3. Mixed line ends, and why the character set.
start_lumora "$files" mix.txt
win=$(wait_for_window "[mix.txt] - Lumora")
wait_status "[mix.txt]" 2 "CRLF+LF"
read -r cx cy _ < <(status_part "[mix.txt]" 1)
focus_window "$win"
xdotool mousemove --window "$win" $((cx - 5)) "$cy"
xdotool mousemove --window "$win" "$cx" "$cy"
deadline=$((SECONDS + GUI_TIMEOUT))
until tip=$(wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "[mix.txt" --tip 2>/dev/null) && [ -n "$tip" ]; do
  [ $SECONDS -lt $deadline ] || fail "no tip over the character set"
  sleep 0.3
done
[[ $tip == *"$( [ $GUI_JA = 1 ] && echo 'システムのコードページ' || echo "the system's code page")"* ]] ||
  fail "the tip says \"$tip\""
xdotool key ctrl+r
[ "$(dlg "$T_REOPEN" get 1040)" = "$tip" ] || fail "the reopen dialog says \"$(dlg "$T_REOPEN" get 1040)\", the tip \"$tip\""
dlg "$T_REOPEN" click 2 >/dev/null
wait_dialog_gone "$T_REOPEN"
focus_window "$win"
xdotool key ctrl+End
xdotool type --delay 40 "d"
xdotool key ctrl+s
question_answer 100
wait_for_title "$win" "[mix.txt] - Lumora"
printf 'a\r\nb\r\nc\r\nd' >"$GUI_WORK/mix.want"
wait_for_bytes "$files/mix.txt" "$GUI_WORK/mix.want"
wait_status "[mix.txt]" 2 "CRLF"
close_window "$win"
wait_window_gone "[mix.txt"
echo "PASS: a save asks before it changes what the user did not touch"
