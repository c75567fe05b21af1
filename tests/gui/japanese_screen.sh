#!/usr/bin/env bash
# Under the Japanese locale Japanese text is drawn with real glyphs, in the
# title bar and in the text: each is compared with the same place showing
# characters no font has (private-use code points), which every font draws
# as the same empty box. Were the Japanese drawn as boxes too, the two
# pictures would be the same. What a user would see go wrong: rows of boxes
# instead of their text.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
[ "$GUI_JA" = 1 ] || fail "run this scenario with LC_ALL=ja_JP.UTF-8"

files=$GUI_WORK/files
mkdir -p "$files"
ja_name="日本語"
pua_name=$(printf '\xee\x80\x80\xee\x80\x81\xee\x80\x82')  # U+E000 U+E001 U+E002
printf '日本語のテキスト' >"$files/$ja_name.txt"
printf '\xee\x80\x80\xee\x80\x81\xee\x80\x82\xee\x80\x83\xee\x80\x84\xee\x80\x85\xee\x80\x86\xee\x80\x87' \
  >"$files/$pua_name.txt"

shot() {  # shot NAME FILE: the window of FILE at the top left, captured
  start_lumora "$files" "$2.txt"
  local win
  win=$(wait_for_window "[$2.txt] - Lumora")
  xdotool windowmove "$win" 0 0
  xdotool windowsize "$win" 500 200
  sleep 1
  import -window "$win" "$GUI_WORK/$1.png"
  close_window "$win"
  wait_window_gone "[$2.txt"
}
shot ja "$ja_name"
shot pua "$pua_name"

differ() {  # differ GEOMETRY: pixels that differ between the two crops
  convert "$GUI_WORK/ja.png" -crop "$1" +repage "$GUI_WORK/ja-crop.png"
  convert "$GUI_WORK/pua.png" -crop "$1" +repage "$GUI_WORK/pua-crop.png"
  compare -metric AE "$GUI_WORK/ja-crop.png" "$GUI_WORK/pua-crop.png" null: 2>&1 || true
}
title=$(differ 300x18+0+0)
text=$(differ 300x40+0+45)
echo "pixels that differ: title $title, text $text"
[ "${title%% *}" -gt 40 ] || fail "the title's Japanese looks like boxes ($title pixels differ)"
[ "${text%% *}" -gt 40 ] || fail "the text's Japanese looks like boxes ($text pixels differ)"
echo "PASS: Japanese drawn with glyphs in the title bar and the text"
