#!/usr/bin/env bash
# A Japanese text wrapped at the window's edge: with View > Break between
# words on (as on a first run), no row starts with 。 or 」 nor ends with 「;
# turned off from the menu, the rows break at any character again, so that
# some row does start with one of them, and the settings file keeps the
# choice. The rows are read as a user finds them: End on each row puts the
# caret at the row's end, and Right then goes on into the next row; the
# status bar tells each column. What a user would see go wrong: a row that
# begins with a full stop or a closing bracket.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
# One line of 340 characters, every one of them double-width, so that the
# status bar's column (two per character) gives the character; a third of
# them marks a row may not start with, so that breaking at any character
# starts some row with one at almost every width.
sentence='「ねこ」は、いる。「いぬ」、いた。'
text=""
for _ in $(seq 20); do text+=$sentence; done
printf '\xef\xbb\xbf%s\r\n' "$text" >"$files/ja.txt"
# The characters one by one (bash counts bytes outside a UTF-8 locale).
mapfile -t chars < <(python3 -c 'import sys; print("\n".join(sys.argv[1]))' "$text")
length=${#chars[@]}
title="[ja.txt] - Lumora"

status_part() {  # status_part N: the text of part N of the window's status bar
  wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "$title" --status | tr -d '\r' |
    sed -n "$(($1 + 1))p" | cut -d' ' -f3-
}
# caret_column: the caret's column in characters (0 first), from "(1,C)".
caret_column() {
  local pos
  pos=$(status_part 0)
  [[ $pos =~ ^\(1,([0-9]+)\) ]] || return 1
  echo $(((BASH_REMATCH[1] - 1) / 2))
}
column_is_not() { local c; c=$(caret_column) && [ "$c" != "$1" ]; }
column_is() { [ "$(caret_column)" = "$1" ]; }
# The next column the caret shows after a key, once it differs from $1.
column_after() {
  poll_until 0.1 column_is_not "$1" || fail "the caret stayed at column $1"
  caret_column
}

# row_ends: the column where each row ends, one a line, read with End and
# Right from the start of the line.
row_ends() {
  local at=0 end
  xdotool key ctrl+Home
  poll_until 0.1 column_is 0 || fail "Ctrl+Home leaves the caret at $(status_part 0)"
  while :; do
    xdotool key End
    end=$(column_after "$at")
    echo "$end"
    [ "$end" -lt "$length" ] || return 0
    xdotool key Right
    at=$(column_after "$end")
  done
}

# bad_rows ENDS: the rows after the first that start with a character no row
# may start with, and the rows but the last that end with one no row may end
# with, one a line.
bad_rows() {
  local end
  for end in $1; do
    [ "$end" -lt "$length" ] || continue
    case "${chars[$end]}" in 。 | 、 | 」) echo "a row starts with ${chars[$end]} at $end" ;; esac
    [ "${chars[$((end - 1))]}" != 「 ] || echo "a row ends with 「 at $end"
  done
}

# A window of 420 x 400 pixels, as a first run's settings with the size kept.
{
  cat "$(dirname "${BASH_SOURCE[0]}")/first_run.ini"
  printf '[%s]\r\nRememberWindowSize=1\r\nWndW=420\r\nWndH=400\r\n' "$(id -un)"
} >"$GUI_INI"
start_lumora "$files" ja.txt
win=$(wait_for_window "$title")
focus_window "$win"
xdotool key ctrl+3  # wrap at the window's edge

ends=$(row_ends)
rows=$(echo "$ends" | wc -l)
echo "breaking between words: $rows rows ending at $(echo $ends)"
[ "$rows" -ge 8 ] || fail "the text wraps into $rows rows: the window is too wide for the check"
bad=$(bad_rows "$ends")
[ -z "$bad" ] || fail "breaking between words: $bad"

# Off from the View menu: at any character, some row starts with a mark.
xdotool key alt+v
wait_menus 1
xdotool key o
wait_for_line "$GUI_INI" "BreakBetweenWords=0"
focus_window "$win"
ends_off=$(row_ends)
echo "at any character: $(echo "$ends_off" | wc -l) rows ending at $(echo $ends_off)"
[ -n "$(bad_rows "$ends_off")" ] || fail "breaking at any character no row started with a mark"

# And on again: the rows of the words come back, and so does the setting.
xdotool key alt+v
wait_menus 1
xdotool key o
wait_for_line "$GUI_INI" "BreakBetweenWords=1"
focus_window "$win"
[ "$(row_ends)" = "$ends" ] || fail "turned on again, the rows differ from the first time"
close_window "$win"
wait_window_gone "$title"
echo "PASS: no row starts with 。、」 or ends with 「 while breaking between words; off and on from the View menu"
