#!/usr/bin/env bash
# Work survives a crash: text typed into two windows (an ASCII file with
# LF, a Shift_JIS file with CR LF read as code page 932) is in their
# recovery copies a few seconds later; both processes are killed (kill -9
# of the Wine process that owns each window, found by its _NET_WM_PID);
# the next start offers both copies in one dialog. Later keeps them for the
# start after; Restore brings both back, modified, under their own names,
# and Save writes each file's bytes in its own character set and line end.
# What a user would see go wrong: typed text lost, a copy not offered, or a
# restored file saved as another character set, line end or name.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if [ "$GUI_JA" = 1 ]; then
  T_RECOVER="文書の回復"
else
  T_RECOVER="Recover Documents"
fi

files=$GUI_WORK/files
mkdir -p "$files"
printf 'one\n' >"$files/a.txt"
# 日本語 in Shift_JIS, CR LF.
printf '\x93\xfa\x96\x7b\x8c\xea\r\n' >"$files/j.txt"

# The copies of this prefix's user, wherever Wine puts the local
# application data.
copy_count() {
  local n=0 f
  for f in "$WINEPREFIX"/drive_c/users/*/AppData/Local/Lumora/Recovery/*.lmrc; do
    [ -f "$f" ] && n=$((n + 1))
  done
  echo "$n"
}
copies_are() { [ "$(copy_count)" -eq "$1" ]; }
wait_copies() {
  poll_until 0.3 copies_are "$1" || fail "$(copy_count) recovery copies, expected $1"
}

# One window after the other, so that the second's activation as it comes
# up cannot take the keys meant for the first.
start_lumora "$files" a.txt
win_a=$(wait_for_window "[a.txt]")
focus_window "$win_a"
xdotool key ctrl+Home
xdotool type --delay 40 "alpha "
wait_for_edit_text "[a.txt" $'alpha one\r\n'
start_lumora "$files" -c932 j.txt
win_j=$(wait_for_window "[j.txt]")
focus_window "$win_j"
xdotool key ctrl+Home
xdotool type --delay 40 "beta "
wait_for_edit_text "[j.txt" $'beta 日本語\r\n'
# A copy follows 3 s after the last keystroke of each.
wait_copies 2

pid_a=$(window_pid "$win_a")
pid_j=$(window_pid "$win_j")
kill -9 "$pid_a" "$pid_j"
wait_window_gone "[a.txt"
wait_window_gone "[j.txt"
copies_are 2 || fail "the kill left $(copy_count) copies"

# Later: nothing restored, nothing deleted.
start_lumora "$files"
wait_for_exact_window "$T_RECOVER" >/dev/null
dlg "$T_RECOVER" click 2 >/dev/null
win=$(wait_for_window "[$T_UNTITLED]")
copies_are 2 || fail "Later left $(copy_count) copies"
close_window "$win"
wait_window_gone "[$T_UNTITLED]"

# Restore: both, the older here, the other in a process of its own.
start_lumora "$files"
wait_for_exact_window "$T_RECOVER" >/dev/null
dlg "$T_RECOVER" click 1 >/dev/null
win_a=$(wait_for_window "[a.txt *]")
win_j=$(wait_for_window "[j.txt *]")
wait_for_edit_text "[a.txt" $'alpha one\r\n'
wait_for_edit_text "[j.txt" $'beta 日本語\r\n'

focus_window "$win_a"
xdotool key ctrl+s
wait_for_title "$win_a" "[a.txt] - Lumora"
focus_window "$win_j"
xdotool key ctrl+s
wait_for_title "$win_j" "[j.txt] - Lumora"
printf 'alpha one\n' >"$GUI_WORK/a.expected"
printf 'beta \x93\xfa\x96\x7b\x8c\xea\r\n' >"$GUI_WORK/j.expected"
wait_for_bytes "$files/a.txt" "$GUI_WORK/a.expected"
wait_for_bytes "$files/j.txt" "$GUI_WORK/j.expected"
# Saved, the documents need no copies: the restored ones are gone too.
wait_copies 0

close_window "$win_a"
wait_window_gone "[a.txt"
close_window "$win_j"
wait_window_gone "[j.txt"
echo "PASS: two killed windows restored byte for byte and saved in their own character sets"
