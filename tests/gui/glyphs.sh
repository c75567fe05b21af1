#!/usr/bin/env bash
# A UTF-8 file of Cyrillic, accented Greek, Korean, simplified and
# traditional Chinese, Japanese (with a character of CJK extension B), Thai
# and emoji (both outside the BMP) is drawn with a glyph for every
# character: none shows the box of a missing glyph, nor the same image as
# another character of its line (glyph_cells.py finds each character's cell
# from the pixels in which the window differs from the same window showing
# empty lines). And code in the program layout is drawn in fixed pitch: the
# ends of lines of eight narrow letters, eight wide ones and two tabs fall in
# one column. What a user would see go wrong: boxes instead of letters, and
# columns of code that do not line up.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
blank=$GUI_WORK/blank
mkdir -p "$files" "$blank"
cells=$(dirname "${BASH_SOURCE[0]}")/glyph_cells.py
/usr/bin/python3 "$cells" write "$files/glyphs.txt" "$blank/glyphs.txt"
/usr/bin/python3 "$cells" write-columns "$files/columns.c" "$blank/columns.c"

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

shot() {  # shot NAME DIR FILE: the window of DIR/FILE, captured
  start_lumora "$2" "$3"
  local win
  win=$(wait_for_window "[$3] - Lumora")
  settled_shot "$win" "$GUI_WORK/$1.png"
  close_window "$win"
  wait_window_gone "[$3"
}

# check WHAT NAME: glyph_cells.py's check WHAT of shots NAME and NAME-blank;
# what it found wrong, and the shot kept beside the failure's screenshot.
check() {
  local faults kept=glyphs-$2
  [ "$GUI_JA" = 1 ] && kept+=_japanese
  faults=$(/usr/bin/python3 "$cells" "$1" "$GUI_WORK/$2.png" "$GUI_WORK/$2-blank.png") && return 0
  cp "$GUI_WORK/$2.png" "$LUMORA_BUILD/gui-failure-$kept.png"
  fail "$faults
(the window: $LUMORA_BUILD/gui-failure-$kept.png)"
}

shot text-blank "$blank" glyphs.txt
shot text "$files" glyphs.txt
check check text
shot code-blank "$blank" columns.c
shot code "$files" columns.c
check check-columns code
echo "PASS: every character of eight scripts drawn as a glyph, code in fixed pitch"
