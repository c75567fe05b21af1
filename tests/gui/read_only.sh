#!/usr/bin/env bash
# A read-only file opens marked so in the title; Save writes nothing, says
# why and offers Save As, which saves the text under another name. A save
# into a folder removed after the load says the folder is gone and keeps the
# work. What a user would see go wrong: a read-only file written over (Wine
# run as root may write it), or a save that fails without a word of why.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files/gone"
printf 'old\r\n' >"$files/ro.txt"
cp "$files/ro.txt" "$GUI_WORK/ro.orig"
# Wine shows a file without write permission as read-only (the attribute),
# even to root, whom the permission does not stop.
chmod a-w "$files/ro.txt"
printf 'old\r\n' >"$files/gone/a.txt"

if [ $GUI_JA = 1 ]; then
  RO_MARK=" (読み取り専用)"
  RO_SAYS="読み取り専用のため"
  GONE_SAYS="保存先のフォルダーが見つかりません"
else
  RO_MARK=" (read-only)"
  RO_SAYS="is read-only"
  GONE_SAYS="its folder no longer exists"
fi

# 1. The read-only file: the mark, the question, Save As.
start_lumora "$files" ro.txt
win=$(wait_for_window "[ro.txt$RO_MARK] - Lumora")
focus_window "$win"
xdotool key ctrl+Home
xdotool type --delay 40 "new "
wait_for_title "$win" "[ro.txt$RO_MARK *] - Lumora"
xdotool key ctrl+s
wait_question "$RO_SAYS"
cmp -s "$files/ro.txt" "$GUI_WORK/ro.orig" || fail "the read-only file was written"
dlg Lumora click 100 >/dev/null
dlg "$T_SAVE_AS" set 1152 "$(winepath -w "$files/copy.txt")" click 1 >/dev/null
wait_dialog_gone "$T_SAVE_AS"
wait_for_title "$win" "[copy.txt] - Lumora"
printf 'new old\r\n' >"$GUI_WORK/copy.want"
wait_for_bytes "$files/copy.txt" "$GUI_WORK/copy.want"
cmp -s "$files/ro.txt" "$GUI_WORK/ro.orig" || fail "Save As changed the read-only file"
close_window "$win"
wait_window_gone "[copy.txt"

# 2. The folder removed after the load: it says so, Cancel keeps the work.
start_lumora "$files" gone/a.txt
win=$(wait_for_window "[a.txt] - Lumora")
focus_window "$win"
xdotool key ctrl+Home
xdotool type --delay 40 "new "
wait_for_title "$win" "[a.txt *] - Lumora"
rm -r "$files/gone"
# The window, active, notices the file went with its folder and says so
# first.
wait_for_exact_window "$T_ERROR" >/dev/null
dlg "$T_ERROR" click 1 >/dev/null
wait_dialog_gone "$T_ERROR"
focus_window "$win"
xdotool key ctrl+s
wait_question "$GONE_SAYS"
dlg Lumora click 2 >/dev/null
wait_dialog_gone Lumora
wait_for_title "$win" "[a.txt *] - Lumora"
wait_for_edit_text "[a.txt *]" $'new old\r\n'
[ ! -e "$files/gone" ] || fail "the save made something where the folder was"
close_window "$win"
answer_box Lumora n
wait_window_gone "[a.txt"
echo "PASS: a read-only file is marked and saved elsewhere; a failed save says why"
