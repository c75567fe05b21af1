#!/usr/bin/env bash
# A selection as Windows shows one: the system's highlight colour behind the
# selected text, which is drawn in the highlight text colour, not an
# inverted block and not the keywords' own colours. From screenshots of the
# window: Ctrl+A over a C file whose keywords are blue, then Ctrl+End to
# leave the selection.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# The prefix's colours, "R G B" (Wine's own scheme unless a user set one).
system_colour() {
  local rgb
  rgb=$(wine reg query 'HKCU\Control Panel\Colors' /v "$1" 2>/dev/null | tr -d '\r' |
    awk -v key="$1" '$1 == key { print $3, $4, $5 }')
  [ -n "$rgb" ] || fail "no $1 colour in the prefix's settings"
  # shellcheck disable=SC2086 # three numbers
  printf '#%02X%02X%02X' $rgb
}
hilight=$(system_colour Hilight)
hilight_text=$(system_colour HilightText)

files=$GUI_WORK/files
mkdir -p "$files"
for i in 1 2 3 4 5 6; do printf 'int main(void) { return %d; }\n' "$i"; done >"$files/sel.c"
start_lumora "$files" sel.c
win=$(wait_for_window "[sel.c] - Lumora")
focus_window "$win"

# pixels COLOUR: how many pixels of the window's screenshot have that colour.
pixels() {
  import -window "$win" "$GUI_WORK/shot.png" 2>/dev/null || { echo 0; return; }
  convert "$GUI_WORK/shot.png" -format %c histogram:info:- |
    awk -v c="$1" 'index($0, c) { n += $1 } END { print n + 0 }'
}
at_least() { [ "$(pixels "$1")" -ge "$2" ]; }
at_most() { [ "$(pixels "$1")" -le "$2" ]; }

# Before: blue keywords, no highlight.
poll_until 0.3 at_least "#0000FF" 50 || fail "the keywords of sel.c are not blue"
at_most "$hilight" 0 || fail "highlight colour before anything is selected"

xdotool key ctrl+a
# Six rows of about 30 letters: several thousand pixels of highlight, the
# selected letters in the highlight text colour, and no blue keyword left.
poll_until 0.3 at_least "$hilight" 3000 ||
  fail "Ctrl+A shows $(pixels "$hilight") pixels of the highlight colour $hilight"
at_most "#0000FF" 0 || fail "selected keywords keep their blue ($(pixels "#0000FF") pixels)"
[ "$hilight_text" = "#FFFFFF" ] || at_least "$hilight_text" 200 ||
  fail "the selected text is not in the highlight text colour $hilight_text"
# An inverted white background would be black.
at_most "#000000" 2000 || fail "an inverted (black) block where the selection is"

xdotool key ctrl+End
poll_until 0.3 at_most "$hilight" 0 || fail "the highlight stays after the selection is left"
poll_until 0.3 at_least "#0000FF" 50 || fail "the keywords are not blue again after the selection"

close_window "$win"
wait_window_gone "[sel.c] - Lumora"
echo "PASS: a selection shows in the system's highlight colours $hilight on $hilight_text"
