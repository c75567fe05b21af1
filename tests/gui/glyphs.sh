#!/usr/bin/env bash
# A UTF-8 file of Cyrillic, accented Greek, Korean, simplified and
# traditional Chinese, Japanese (with a character of CJK extension B), Thai
# and emoji (both outside the BMP) is drawn with a glyph for every
# character: none shows the box of a missing glyph, nor the same image as
# another character of its line (glyph_cells.py finds each character's cell
# from the pixels in which the window differs from the same window showing
# empty lines). What a user would see go wrong: boxes instead of letters.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
blank=$GUI_WORK/blank
mkdir -p "$files" "$blank"
cells=$(dirname "${BASH_SOURCE[0]}")/glyph_cells.py
/usr/bin/python3 "$cells" write "$files/glyphs.txt" "$blank/glyphs.txt"

# The window's picture once it has settled: two in a row that differ in no
# more pixels than a blink of the caret changes.
settled_shot() {  # settled_shot WINDOW FILE
  local deadline=$((SECONDS + GUI_TIMEOUT)) changed
  import -window "$1" "$2"
  while [ $SECONDS -lt $deadline ]; do
    sleep 0.5
    import -window "$1" "$GUI_WORK/next.png"
    changed=$(compare -metric AE "$2" "$GUI_WORK/next.png" null: 2>&1 || true)
    mv "$GUI_WORK/next.png" "$2"
    [ "${changed%% *}" -le 40 ] 2>/dev/null && return 0
  done
  fail "the window did not settle within $GUI_TIMEOUT s"
}

shot() {  # shot NAME DIR: the window of DIR/glyphs.txt, captured
  start_lumora "$2" glyphs.txt
  local win
  win=$(wait_for_window "[glyphs.txt] - Lumora")
  settled_shot "$win" "$GUI_WORK/$1.png"
  close_window "$win"
  wait_window_gone "[glyphs.txt"
}
shot blank "$blank"
shot text "$files"

if ! faults=$(/usr/bin/python3 "$cells" check "$GUI_WORK/text.png" "$GUI_WORK/blank.png"); then
  name=glyphs
  [ "$GUI_JA" = 1 ] && name+=_japanese
  cp "$GUI_WORK/text.png" "$LUMORA_BUILD/gui-failure-$name-text.png"
  fail "not every character is drawn as a glyph (see $LUMORA_BUILD/gui-failure-$name-text.png):
$faults"
fi
echo "PASS: every character of eight scripts drawn as a glyph"
