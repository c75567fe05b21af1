#!/usr/bin/env bash
# Find and replace as a user does them from the dialog: Find selects,
# Replace replaces the selected match and moves on, Replace All with a
# regular expression and its groups changes every line at once and says how
# many, one Undo takes the whole Replace All back, and Save writes the
# result. What a user would see go wrong: a match skipped or replaced twice,
# a Replace All that takes many undos, or a count that does not match.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'key=1\r\nname=two\r\nkey=3\r\n' >"$files/s.txt"

start_lumora "$files" s.txt
win=$(wait_for_window "[s.txt] - Lumora")
wait_for_edit_text "[s.txt]" $'key=1\r\nname=two\r\nkey=3\r\n'

# Find, then Replace twice: the first press replaces the found match and
# selects the next one, the second replaces that one.
focus_window "$win"
xdotool key ctrl+Home ctrl+f
dlg "$T_FIND" set 1004 key >/dev/null
dlg "$T_FIND" set 1005 KEY >/dev/null
dlg "$T_FIND" click 1201 >/dev/null  # Wrap Around off
dlg "$T_FIND" click 3 >/dev/null
dlg "$T_FIND" click 4 >/dev/null
wait_for_edit_text "[s.txt" $'KEY=1\r\nname=two\r\nkey=3\r\n'
dlg "$T_FIND" click 4 >/dev/null
wait_for_edit_text "[s.txt" $'KEY=1\r\nname=two\r\nKEY=3\r\n'
# Nothing after the last one (wrap-around off): the user is told, in a box
# titled with the program's name.
[ "$(dlg Lumora get 65535)" = "$( [ $GUI_JA = 1 ] && echo '見つかりませんでした。' || echo 'Not Found.')" ] ||
  fail "no \"Not Found.\" after the last match"
xdotool key Return
wait_dialog_gone Lumora

# Replace All with a regular expression: every "a=b" becomes "b: a".
dlg "$T_FIND" click 1007 >/dev/null  # Regular expression on
dlg "$T_FIND" set 1004 '^(\w+)=(\w+)$' >/dev/null
dlg "$T_FIND" set 1005 '$2: $1' >/dev/null
dlg "$T_FIND" click 5 >/dev/null
count=$(dlg Lumora get 65535)
want=$( [ $GUI_JA = 1 ] && echo '3箇所置換しました。' || echo '3 times Replaced.')
[ "$count" = "$want" ] || fail "Replace All says \"$count\", expected \"$want\""
xdotool key Return
wait_for_edit_text "[s.txt" $'1: KEY\r\ntwo: name\r\n3: KEY\r\n'
wait_dialog_gone "$T_FIND"

# One Undo takes all three back; Redo puts them again; Save writes them.
focus_window "$win"
xdotool key ctrl+z
wait_for_edit_text "[s.txt" $'KEY=1\r\nname=two\r\nKEY=3\r\n'
xdotool key ctrl+y
wait_for_edit_text "[s.txt" $'1: KEY\r\ntwo: name\r\n3: KEY\r\n'
xdotool key ctrl+s
printf '1: KEY\r\ntwo: name\r\n3: KEY\r\n' >"$GUI_WORK/want"
wait_for_bytes "$files/s.txt" "$GUI_WORK/want"
wait_for_title "$win" "[s.txt] - Lumora"

# The options are stored for the next run: regular expressions stay on.
close_window "$win"
wait_window_gone "[s.txt"
wait_for_line "$GUI_INI" "SearchRegExp=1"
echo "PASS: find, replace, replace all with groups as one undo step, redo and save"
