#!/usr/bin/env bash
# The menu's access keys as a user presses them: a recent file and a
# document type chosen by their number keys, Cut by its own key (not the X
# of Ctrl+X) and Exit by its one. The menu's texts themselves are read in
# the program's own process by its tests (a menu handle means nothing to
# another process under Wine). What a user would see go wrong: a list whose
# entries can only be reached with the arrows, or a key that does nothing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
echo alpha >"$files/a.txt"
printf '<html>\r\n<head>\r\n' >"$files/b.txt"

# The pixels of colour $2 in the top of window $1's text (its first rows
# and the line-number area); $3 the start of its title.
pixels_of() {
  read -r ax ay aw ah < <(wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "$3" --area | tr -d '\r')
  import -window "$1" -crop 300x60+"$ax"+"$ay" "$GUI_WORK/shot.png"
  convert "$GUI_WORK/shot.png" txt:- | grep -ci " $2 " || true
}
has_colour() { [ "$(pixels_of "$1" "$2" "$3")" -ge 10 ]; }

# Two files opened and closed: the recent files hold a.txt, then b.txt.
for name in b.txt a.txt; do
  start_lumora "$files" "$name"
  w=$(wait_for_window "[$name] - Lumora")
  close_window "$w"
  wait_window_gone "[$name] - Lumora"
done

# File > Recent Files > 2: b.txt loads into the untitled window.
start_lumora "$files"
win=$(wait_for_window "[$T_UNTITLED] - Lumora")
focus_window "$win"
xdotool key alt+f
wait_menus 1
xdotool key "$K_RECENT"
wait_menus 2
xdotool key 2
wait_for_title "$win" "[b.txt] - Lumora"
wait_for_edit_text "[b.txt" $'<html>\r\n<head>\r\n'

# View > Document Type > 6: HTML, whose keywords ("html", "head") are drawn
# in its purple.
focus_window "$win"
xdotool key alt+v
wait_menus 1
xdotool key "$K_DOCTYPE"
wait_menus 2
xdotool key 6
poll_until 0.3 has_colour "$win" '#800080' "[b.txt" ||
  fail "Document Type > 6 did not choose HTML: no keyword in its colour"

# Edit > Cut by its access key takes the selection away.
focus_window "$win"
xdotool key ctrl+a
xdotool key alt+e
wait_menus 1
xdotool key "$K_CUT"
wait_for_edit_text "[b.txt" ""

# File > Exit by its access key closes the window (after the question:
# the cut is a change).
xdotool key alt+f
wait_menus 1
xdotool key x
answer_box Lumora n
wait_window_gone "[b.txt"
echo "PASS: number keys reach recent files and types, Cut and Exit have their own keys"
