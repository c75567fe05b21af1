#!/usr/bin/env bash
# A saved window position off every screen (a monitor since unplugged, or a
# hand-edited settings file): the window starts on the screen, where Alt+F4
# closes it, and what is stored at the end is where it really was. What a
# user would see go wrong: a program that runs with no window anyone can
# reach, not even to close it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

here=$(dirname "${BASH_SOURCE[0]}")
{
  cat "$here/first_run.ini"
  printf '[%s]\r\nRememberWindowSize=1\r\nRememberWindowPos=1\r\n' "$(id -un)"
  printf 'WndX=2147483647\r\nWndY=-99999\r\nWndW=800\r\nWndH=600\r\n'
} >"$GUI_INI"

# The screen of scripts/test's Xvfb.
screen_w=1280 screen_h=1024

start_lumora "$GUI_WORK"
win=$(wait_for_window "[$T_UNTITLED] - Lumora")
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le $screen_w ] &&
  [ $((Y + HEIGHT)) -le $screen_h ] ||
  fail "the window is at ${X},${Y} sized ${WIDTH}x${HEIGHT}, not inside the ${screen_w}x${screen_h} screen"

# Alt+F4 reaches it.
close_window "$win"
wait_window_gone "[$T_UNTITLED] - Lumora"

# The settings then hold the window's real position, on the screen (written
# at exit: until then the file still holds the numbers above).
stored_on_screen() {
  x=$(tr -d '\r' <"$GUI_INI" 2>/dev/null | sed -n 's/^WndX=//p')
  y=$(tr -d '\r' <"$GUI_INI" 2>/dev/null | sed -n 's/^WndY=//p')
  [[ $x =~ ^[0-9]+$ && $y =~ ^[0-9]+$ ]] && [ "$x" -lt $screen_w ] && [ "$y" -lt $screen_h ]
}
poll_until 0.2 stored_on_screen || fail "the settings file keeps the position ${x},${y} after closing"

# A position on the screen is kept exactly: the next run starts where this
# one ended.
first="$X,$Y ${WIDTH}x$HEIGHT"
start_lumora "$GUI_WORK"
win=$(wait_for_window "[$T_UNTITLED] - Lumora")
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$X,$Y ${WIDTH}x$HEIGHT" = "$first" ] ||
  fail "the next run starts at $X,$Y ${WIDTH}x$HEIGHT, not where the last one ended ($first)"
close_window "$win"
wait_window_gone "[$T_UNTITLED] - Lumora"
echo "PASS: a saved position off the screen starts the window on it ($first), and Alt+F4 closes it"
