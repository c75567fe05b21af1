#!/usr/bin/env bash
# Lumora started on a screen of 144 DPI (a Wine prefix set to it, as a
# Windows user's display at 150 %): the text and the status bar are half as
# large again as at 96 DPI, not a 96-DPI window left small. Measured on the
# same C file in both: the height of the blue keyword's glyphs ("int", on
# the first line only) and the status bar's height. (The line numbers and
# marks at another DPI are measured inside the program by the main window's
# tests.) The 144-DPI run has a prefix of its own (hard links, as the
# test slots' are, with its own registry), so that no other scenario sees
# the setting, whatever becomes of this one.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'int x;\n' >"$files/dpi.c"
title="[dpi.c] - Lumora"

# extent COLOUR AXIS: the rows (y) or columns (x) of the last screenshot
# that hold pixels of about that colour (larger glyphs may be smoothed),
# from the first to the last.
extent() {
  convert "$GUI_WORK/shot.png" -fuzz 10% -fill black +opaque "$1" -fill white -opaque "$1" -trim \
    -format "%[fx:$2 == 0 ? w : h]" info: 2>/dev/null || echo 0
}
painted() {
  import -window "$1" "$GUI_WORK/shot.png" 2>/dev/null && [ "$(extent '#0000FF' 1)" -gt 5 ]
}
# measure: "KEYWORD_HEIGHT BAR_HEIGHT" of the window on screen,
# once its keywords are painted (no click: at 144 DPI one would land on the
# taller menu bar).
measure() {
  local win bar
  start_lumora "$files" dpi.c
  win=$(wait_for_window "$title")
  poll_until 0.3 painted "$win" || fail "the keywords of $title are not painted blue"
  bar=$(dlg "$title" size 1787 | tr -d '\r')
  echo "$(extent '#0000FF' 1) ${bar#* }"
  close_window "$win"
  wait_window_gone "$title"
}

read -r keyword96 bar96 <<<"$(measure)"
[ "$keyword96" -gt 5 ] && [ "$bar96" -gt 10 ] ||
  fail "at 96 DPI: the keyword $keyword96 px high, the status bar $bar96 px"

prefix=$GUI_WORK/prefix144
cp -al "$WINEPREFIX" "$prefix"
for file in system.reg user.reg userdef.reg drive_c/windows/win.ini drive_c/windows/system.ini; do
  [ -f "$WINEPREFIX/$file" ] || continue
  rm -f "$prefix/$file"
  cp -p "$WINEPREFIX/$file" "$prefix/$file"
done
export WINEPREFIX=$prefix
trap 'wineserver -k 2>/dev/null || true; gui_cleanup' EXIT
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 ||
  fail "cannot set the prefix to 144 DPI"
rm -f "$GUI_INI"  # the window's size and place as on a first run there too
read -r keyword144 bar144 <<<"$(measure)"

# Half as large again, give or take the fonts' rounding to whole pixels.
grown() { [ $(($2 * 100)) -ge $(($1 * 130)) ]; }
grown "$keyword96" "$keyword144" ||
  fail "the keywords are $keyword144 px high at 144 DPI, $keyword96 px at 96"
grown "$bar96" "$bar144" || fail "the status bar is $bar144 px high at 144 DPI, $bar96 px at 96"
echo "PASS: at 144 DPI the keyword is $keyword144 px high (96: $keyword96), the status bar $bar144 px ($bar96)"
