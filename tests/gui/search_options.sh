#!/usr/bin/env bash
# The find dialog's options as a user meets them: the dialog moves off a
# match it would cover (which is brought to the middle of the view), "not
# found" is titled with the program's name, Ctrl+H opens the dialog with the
# replacement field ready, Match Whole Word replaces "count" and leaves
# "counter", Replace All with a selection of several lines replaces only
# there, and F3 past the end goes on from the start and says so in the
# status bar. What a user would see go wrong: the match hidden under the
# dialog, "counter" turned into "totaler", a replacement outside the lines
# selected, or a search that stops at the end of the file.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
{
  printf 'count counter count\r\na a\r\na a\r\na a\r\n'
  for n in $(seq 4 203); do printf 'filler %d\r\n' "$n"; done
  printf 'target\r\n'
  for n in $(seq 205 304); do printf 'filler %d\r\n' "$n"; done
} >"$files/s.txt"
cp "$files/s.txt" "$GUI_WORK/original"
# want SED...: the original file with the edits of the steps so far.
want() { sed "$@" "$GUI_WORK/original" >"$GUI_WORK/want"; }

if [ $GUI_JA = 1 ]; then
  NOT_FOUND='見つかりませんでした。'
  REPLACED_2='2箇所置換しました。'
  REPLACED_4='4箇所置換しました。'
  PASSED_END='ファイルの末尾を越えて先頭から検索しました'
else
  NOT_FOUND='Not Found.'
  REPLACED_2='2 times Replaced.'
  REPLACED_4='4 times Replaced.'
  PASSED_END='Passed the end of the file'
fi
TITLE="[s.txt] - Lumora"

start_lumora "$files" s.txt
win=$(wait_for_window "$TITLE")

# The dialog over the middle of the view, where the match will come: it
# moves above or below the match's row.
focus_window "$win"
xdotool key ctrl+Home ctrl+f
read -r vl vt vr vb <<<"$(dlg "$TITLE" rect "Scrivel View")"
read -r dl dt dr db <<<"$(dlg "$T_FIND" rect -)"
mid=$(((vt + vb) / 2))
dlg "$T_FIND" move "$vl" $((mid - (db - dt) / 2)) >/dev/null
dlg "$T_FIND" set 1004 target click 3 >/dev/null
dialog_moved() {
  read -r dl dt dr db <<<"$(dlg "$T_FIND" rect -)"
  [ "$db" -lt $((mid - 1)) ] || [ "$dt" -gt $((mid + 1)) ]
}
poll_until 0.3 dialog_moved ||
  fail "the dialog ($dl $dt $dr $db) still covers the match's row at y $mid of the view ($vt..$vb)"

# A text found nowhere: the box is titled with the program's name.
dlg "$T_FIND" set 1004 zzz click 3 >/dev/null
[ "$(dlg Lumora get 65535)" = "$NOT_FOUND" ] || fail "no \"$NOT_FOUND\" titled Lumora"
xdotool key Return
wait_dialog_gone Lumora
dlg "$T_FIND" click 2 >/dev/null
wait_dialog_gone "$T_FIND"

# Ctrl+H: the replacement field has the focus. Whole words only: "count"
# becomes "total", "counter" stays.
focus_window "$win"
xdotool key ctrl+Home ctrl+h
wait_for_exact_window "$T_FIND" >/dev/null
[ "$(dlg "$T_FIND" focused)" = 1005 ] || fail "Ctrl+H left the focus on control $(dlg "$T_FIND" focused)"
dlg "$T_FIND" set 1004 count set 1005 total click 1200 >/dev/null
[ "$(dlg "$T_FIND" checked 1200)" = 1 ] || fail "Match Whole Word not ticked"
dlg "$T_FIND" click 5 >/dev/null
[ "$(dlg Lumora get 65535)" = "$REPLACED_2" ] || fail "whole-word Replace All did not say \"$REPLACED_2\""
xdotool key Return
wait_dialog_gone "$T_FIND"
focus_window "$win"
xdotool key ctrl+s
want '1s/.*/total counter total\r/'
wait_for_bytes "$files/s.txt" "$GUI_WORK/want"
wait_for_title "$win" "$TITLE"

# Lines 2 and 3 selected (to the start of line 4): In Selection is ticked,
# and Replace All changes those lines alone.
xdotool key ctrl+Home Down shift+Down shift+Down ctrl+h
wait_for_exact_window "$T_FIND" >/dev/null
[ "$(dlg "$T_FIND" checked 1202)" = 1 ] || fail "In Selection not ticked for a selection of two lines"
dlg "$T_FIND" set 1004 a set 1005 b click 5 >/dev/null
[ "$(dlg Lumora get 65535)" = "$REPLACED_4" ] || fail "Replace All in the selection did not say \"$REPLACED_4\""
xdotool key Return
wait_dialog_gone "$T_FIND"
focus_window "$win"
xdotool key ctrl+s
want -e '1s/.*/total counter total\r/' -e '2,3s/.*/b b\r/'
wait_for_bytes "$files/s.txt" "$GUI_WORK/want"
wait_for_title "$win" "$TITLE"

# F3 at the end of the file: the next whole "a" is on line 4, found from the
# start, and the status bar says so; typing replaces that match.
xdotool key ctrl+End F3
dlg "$TITLE" status "$PASSED_END" >/dev/null || fail "the status bar does not say \"$PASSED_END\""
xdotool key X ctrl+s
want -e '1s/.*/total counter total\r/' -e '2,3s/.*/b b\r/' -e '4s/.*/X a\r/'
wait_for_bytes "$files/s.txt" "$GUI_WORK/want"
wait_for_title "$win" "$TITLE"

# The options are stored for the next run: whole words on, wrap-around on.
close_window "$win"
wait_window_gone "[s.txt"
wait_for_line "$GUI_INI" "SearchWholeWord=1"
wait_for_line "$GUI_INI" "SearchWrapAround=1"
echo "PASS: dialog off the match, not-found caption, Ctrl+H, whole word, in selection, wrap-around"
