#!/usr/bin/env bash
# Files as a user handles them: a Shift_JIS file opened as asked on the
# command line, saved as UTF-8 without a signature and LF line ends through
# the Save As dialog, reopened as Latin-1 and again as UTF-8N, a jump to a
# line, the date and time typed in, and a save that cannot reach the disk.
# What a user would see go wrong: the wrong bytes on disk, mojibake after a
# reopen, the caret on the wrong line, or a failed save reported as done.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files/d"
# 日本語 / 二行目 / 三行目 in Shift_JIS with CR LF.
printf '\x93\xfa\x96\x7b\x8c\xea\r\n\x93\xf1\x8d\x73\x96\xda\r\n\x8e\x4f\x8d\x73\x96\xda' >"$files/a.txt"

start_lumora "$files" -c932 a.txt
win=$(wait_for_window "[a.txt] - Lumora")
wait_for_edit_text "[a.txt]" $'日本語\r\n二行目\r\n三行目'

# Save As: another name, UTF-8N and LF.
focus_window "$win"
xdotool key ctrl+shift+s
dlg "$T_SAVE_AS" selected 1002 >"$GUI_WORK/selected"
[ "$(cat "$GUI_WORK/selected")" = "$( [ $GUI_JA = 1 ] && echo '日本語(ShiftJIS)' || echo 'Japanese(ShiftJIS)')" ] ||
  fail "Save As starts with $(cat "$GUI_WORK/selected"), not the file's character set"
[ "$(dlg "$T_SAVE_AS" selected 1003)" = CRLF ] || fail "Save As does not start with the file's CR LF"
dlg "$T_SAVE_AS" set 1152 "$(winepath -w "$files/b.txt")" >/dev/null
dlg "$T_SAVE_AS" select 1002 UTF-8N >/dev/null
dlg "$T_SAVE_AS" select 1003 LF >/dev/null
dlg "$T_SAVE_AS" click 1 >/dev/null
printf '\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\n\xe4\xba\x8c\xe8\xa1\x8c\xe7\x9b\xae\n\xe4\xb8\x89\xe8\xa1\x8c\xe7\x9b\xae' >"$GUI_WORK/want"
wait_for_bytes "$files/b.txt" "$GUI_WORK/want"
wait_for_title "$win" "[b.txt] - Lumora"
cmp -s "$files/a.txt" <(printf '\x93\xfa\x96\x7b\x8c\xea\r\n\x93\xf1\x8d\x73\x96\xda\r\n\x8e\x4f\x8d\x73\x96\xda') ||
  fail "Save As changed the original file"

# Reopen as Latin-1: the UTF-8 bytes show as Latin-1 letters; then as UTF-8N.
xdotool key ctrl+r
dlg "$T_REOPEN" select 1002 "$T_LATIN1" >/dev/null
dlg "$T_REOPEN" click 1 >/dev/null
latin=$(python3 -c 'import sys; sys.stdout.write(open(sys.argv[1],"rb").read().decode("latin-1").replace("\n","\r\n"))' "$files/b.txt")
wait_for_edit_text "[b.txt]" "$latin"
xdotool key ctrl+r
dlg "$T_REOPEN" select 1002 UTF-8N >/dev/null
dlg "$T_REOPEN" click 1 >/dev/null
wait_for_edit_text "[b.txt]" $'日本語\r\n二行目\r\n三行目'

# Jump to line 2, then type there; the date and time go in at the caret.
focus_window "$win"
xdotool key ctrl+j
dlg "$T_JUMP" set 1007 2 >/dev/null
dlg "$T_JUMP" click 1 >/dev/null
wait_dialog_gone "$T_JUMP"
xdotool type --delay 40 "X"
xdotool key F5
deadline=$((SECONDS + GUI_TIMEOUT))
while :; do
  text=$(wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "[b.txt" 2>/dev/null || true)
  [[ $text =~ ^日本語$'\r\n'X[0-9][0-9]:[0-9][0-9]\ [0-9][0-9]/[0-9][0-9]/[0-9][0-9]二行目 ]] && break
  [ $SECONDS -lt $deadline ] || fail "jump and date: the text is $(printf '%q' "$text")"
  sleep 0.3
done

# A save that cannot reach the disk: the file's folder is gone (a file
# stands in its place). The user is told why, Save As is offered (Cancel
# here), and the document stays changed.
xdotool key ctrl+shift+s
dlg "$T_SAVE_AS" set 1152 "$(winepath -w "$files/d/c.txt")" >/dev/null
dlg "$T_SAVE_AS" click 1 >/dev/null
wait_for_title "$win" "[c.txt] - Lumora"
[ -s "$files/d/c.txt" ] || fail "Save As wrote no c.txt"
rm -rf "$files/d"
echo "not a folder" >"$files/d"
focus_window "$win"
# The file went with its folder: the window says so as it becomes active.
wait_for_exact_window "$T_ERROR" >/dev/null
dlg "$T_ERROR" click 1 >/dev/null
wait_dialog_gone "$T_ERROR"
focus_window "$win"
xdotool type --delay 40 "Y"
xdotool key ctrl+s
wait_question "$( [ $GUI_JA = 1 ] && echo '保存先のフォルダーが見つかりません' || echo 'its folder no longer exists')"
dlg Lumora click 2 >/dev/null
wait_dialog_gone Lumora
wait_for_title "$win" "[c.txt *] - Lumora"
[ "$(cat "$files/d")" = "not a folder" ] || fail "the failed save wrote something"

close_window "$win"
answer_box Lumora n
wait_window_gone "[c.txt"
echo "PASS: open as Shift_JIS, save as UTF-8N with LF, reopen in two character sets, jump, date and time, a failing save"
