#!/usr/bin/env bash
# The program in the Japanese locale (ANSI code page 932) on a Shift_JIS file:
# the Japanese text loads, is drawn, and typing after it keeps it whole.
# What a user would see go wrong: mojibake, or a character split by the caret.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
export LC_ALL=ja_JP.UTF-8

files=$GUI_WORK/files
mkdir -p "$files"
printf '日本語のテキスト\r\n二行目\r\n' | iconv -f UTF-8 -t SHIFT_JIS >"$files/ja.txt"

start_lumora "$files" ja.txt
win=$(wait_for_window "[ja.txt")
wait_for_edit_text "[ja.txt" $'日本語のテキスト\r\n二行目\r\n'

focus_window "$win"
xdotool key ctrl+End
xdotool type --delay 40 "abc"
xdotool key Up End
xdotool type --delay 40 "x"
wait_for_edit_text "[ja.txt" $'日本語のテキスト\r\n二行目x\r\nabc'

# Japanese glyphs on screen: the first row of the text holds many dark pixels.
shot=$GUI_WORK/ja.png
import -window "$win" "$shot" 2>/dev/null || fail "no screenshot"
dark=$(convert "$shot" -crop 300x30+0+30 -colorspace Gray -threshold 50% -format "%[fx:int(w*h*(1-mean))]" info:)
cp "$shot" "$LUMORA_BUILD/gui-japanese.png"  # kept to look at
[ "$dark" -gt 150 ] || fail "the Japanese line is not drawn ($dark dark pixels)"

close_window "$win"
# The text was changed: the program asks to save it first; No discards it.
answer_box Lumora n
wait_window_gone "[ja.txt"
echo "PASS: Japanese text loads, shows and stays whole while typing"
