#!/usr/bin/env bash
# The zoom and View > Font... as a user meets them. Ctrl+Plus, Ctrl+wheel
# and Ctrl+Minus zoom the text of one window (the status bar shows the zoom,
# Page Down moves fewer rows as the rows grow) and Ctrl+0 goes back. The
# font dialog's size lands in the type's layout file with every other line
# as it was, this window shows it at once at its zoom, and a second window of
# the same type shows it too. What a user would see go wrong: keys or the
# wheel that zoom nothing, a zoom the status bar does not tell, or a font
# that is gone (or lost lines of the layout) after the dialog's OK.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if [ "$GUI_JA" = 1 ]; then T_FONT="フォントの指定"; else T_FONT="Font"; fi
# The platform font dialog's face and size boxes (cmb1, cmb3).
FACE_BOX=1136 SIZE_BOX=1138

files=$GUI_WORK/files
mkdir -p "$files"
for i in $(seq 1 300); do printf 'line %d\r\n' "$i"; done >"$files/z.txt"
cp "$files/z.txt" "$files/y.txt"
layout=$GUI_APP/type/default.lay
cp "$layout" "$GUI_WORK/default.lay.shipped"

status_part() {  # status_part TITLE N: the text of part N, empty when there is none
  wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "$1" --status | tr -d '\r' |
    sed -n "$(($2 + 1))p" | cut -d' ' -f3-
}
status_is() { [ "$(status_part "$1" "$2")" = "$3" ]; }  # status_is TITLE N TEXT
wait_zoom() {  # wait_zoom TITLE TEXT: the zoom part shows TEXT ("" for none)
  poll_until 0.2 status_is "$1" 3 "$2" ||
    fail "the zoom part of $1 shows \"$(status_part "$1" 3)\", expected \"$2\""
}
# The rows one page holds: Page Down from the first line moves the caret
# that many lines, as the status bar's position tells.
page_rows() {  # page_rows WINDOW TITLE
  local deadline=$((SECONDS + GUI_TIMEOUT)) pos=""
  focus_window "$1"
  xdotool key ctrl+Home
  poll_until 0.1 status_is "$2" 0 "(1,1)" ||
    fail "Ctrl+Home leaves the caret at $(status_part "$2" 0)"
  xdotool key Next
  while [ $SECONDS -lt $deadline ]; do
    pos=$(status_part "$2" 0)
    if [[ $pos =~ ^\(([0-9]+),1\)$ ]] && [ "${BASH_REMATCH[1]}" -gt 1 ]; then
      echo $((BASH_REMATCH[1] - 1))
      return 0
    fi
    sleep 0.1
  done
  fail "Page Down leaves the caret at \"$pos\""
}

start_lumora "$files" z.txt
win=$(wait_for_window "[z.txt] - Lumora")
rows=$(page_rows "$win" "[z.txt")
[ "$(status_part "[z.txt" 3)" = "" ] || fail "at 100% the status bar shows a zoom"

# Ctrl+Plus five times: 150%, and a page of fewer, taller rows.
focus_window "$win"
for _ in 1 2 3 4 5; do xdotool key ctrl+plus; done
wait_zoom "[z.txt" "150%"
zoomed=$(page_rows "$win" "[z.txt")
[ "$zoomed" -lt "$rows" ] || fail "at 150% a page holds $zoomed rows, at 100% $rows"
# Ctrl+wheel: away from the user in, towards the user out.
focus_window "$win"
xdotool keydown ctrl click 4 click 4 keyup ctrl
wait_zoom "[z.txt" "170%"
xdotool keydown ctrl click 5 keyup ctrl
wait_zoom "[z.txt" "160%"
xdotool key ctrl+minus
wait_zoom "[z.txt" "150%"
# Ctrl+0: the layout's size again.
xdotool key ctrl+0
wait_zoom "[z.txt" ""
[ "$(page_rows "$win" "[z.txt")" -eq "$rows" ] || fail "after Ctrl+0 a page does not hold $rows rows again"

# A second window of the same type, and this one zoomed to 120%.
start_lumora "$files" y.txt
second=$(wait_for_window "[y.txt] - Lumora")
[ "$(page_rows "$second" "[y.txt")" -eq "$rows" ] || fail "the second window's page does not hold $rows rows"
focus_window "$win"
xdotool key ctrl+plus ctrl+plus
wait_zoom "[z.txt" "120%"
at_120=$(page_rows "$win" "[z.txt")

# View > Font...: a monospaced face from the list (the layout's own when the
# prefix has it), else the first, and the size 20 (the layout's is 10).
focus_window "$win"
xdotool key alt+v
wait_menus 1
xdotool key f
wait_for_exact_window "$T_FONT" >/dev/null
faces=$(dlg "$T_FONT" items $FACE_BOX | tr -d '\r' | grep -v '^@' || true)
face=$(printf '%s\n' "$faces" | head -1)
for f in "Courier New" "DejaVu Sans Mono" "Liberation Mono"; do
  if printf '%s\n' "$faces" | grep -qxF -- "$f"; then
    face=$f
    break
  fi
done
[ -n "$face" ] || fail "the font dialog lists no face"
dlg "$T_FONT" choose $FACE_BOX "$face" >/dev/null
dlg "$T_FONT" choose $SIZE_BOX 20 >/dev/null
dlg "$T_FONT" click 1 >/dev/null
wait_dialog_gone "$T_FONT"

# The layout file: the shipped one with its ft and sz lines alone changed,
# still UTF-16 LE with its byte-order mark and CR LF.
iconv -f UTF-16LE -t UTF-8 "$GUI_WORK/default.lay.shipped" |
  sed "s/^ft=.*\r\$/ft=$face\r/; s/^sz=.*\r\$/sz=20\r/" |
  iconv -f UTF-8 -t UTF-16LE >"$GUI_WORK/default.lay.expected"
wait_for_bytes "$layout" "$GUI_WORK/default.lay.expected"

# This window: the new size at once, still at 120%; the second window: the
# new size after its reload, at 100%.
wait_zoom "[z.txt" "120%"
bigger=$(page_rows "$win" "[z.txt")
[ "$bigger" -lt "$at_120" ] || fail "at 20 points and 120% a page holds $bigger rows, at 10 points $at_120"
deadline=$((SECONDS + GUI_TIMEOUT))
while :; do
  second_rows=$(page_rows "$second" "[y.txt")
  [ "$second_rows" -lt "$rows" ] && break
  [ $SECONDS -lt $deadline ] || fail "the second window still holds $second_rows rows a page, as at 10 points"
  sleep 0.3
done
[ "$(status_part "[y.txt" 3)" = "" ] || fail "the second window took the first one's zoom"

close_window "$second"
wait_window_gone "[y.txt"
close_window "$win"
wait_window_gone "[z.txt"
echo "PASS: the zoom follows the keys and the wheel; the font dialog's size reaches the layout file and every window of the type"
