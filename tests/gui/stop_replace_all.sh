#!/usr/bin/env bash
# Replace All on a big file, stopped with Esc once the status bar shows its
# progress, first while it finds the places, then while it changes them:
# the status bar says so quietly, nothing is replaced, and neither leaves an
# undo step (one Undo takes back the typing before them); the file saved
# afterwards is the original with that typing. What a
# user would see go wrong: a frozen window with no sign of life, a text
# half replaced, or an Undo that takes back something they never saw.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
# 1.2 million lines, each with eight or nine pairs of word characters: the
# regular expression (\w)(\w) finds about 10 million places, some 10 s of
# finding under Wine; the plain "a" finds its 8.4 million in 1.5 s, and
# changing them takes as long again.
/usr/bin/python3 - "$files/big.txt" <<'PY'
import sys
block = b"".join(b"alpha beta gamma delta a=%d\r\n" % i for i in range(1000))
with open(sys.argv[1], "wb") as f:
    for _ in range(1200):
        f.write(block)
PY
title="[big.txt] - Lumora"
if [ $GUI_JA = 1 ]; then
  progress="置換しています..."
  late="置換しています\\.\\.\\. (5[1-9]|[6-9][0-9])%"
  stopped="すべて置換を中止しました。何も置換されていません。"
else
  progress="Replacing..."
  late="Replacing\\.\\.\\. (5[1-9]|[6-9][0-9])%"
  stopped="Replace All stopped. Nothing was replaced."
fi

start_lumora "$files" big.txt
win=$(wait_for_window "$title")
focus_window "$win"
xdotool key ctrl+Home
xdotool type X
wait_for_title "$win" "[big.txt *] - Lumora"

# The status bar's first part (its WM_GETTEXT), read once: empty while the
# window is not there.
status_text() {
  wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" "[big.txt *] - Lumora" controls 2>/dev/null |
    tr -d '\r' | sed -n 's/^[0-9-]* msctls_statusbar32 //p'
}
status_starts() { [[ $(status_text) == "$1"* ]]; }
# Waits, looking every 10 ms, until the status bar starts with $1; prints it.
await_status() {
  wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" "[big.txt *] - Lumora" status "$1" 2>/dev/null ||
    fail "the status bar never showed \"$1\": \"$(status_text)\""
}

xdotool key ctrl+f
dlg "$T_FIND" click 1007 set 1004 "(\\w)(\\w)" set 1005 '$2$1' >/dev/null
# The watch starts first (a Wine start-up takes 0.3 s), so that it sees the
# progress as soon as it shows; the click is posted, so that dlg_ctl does
# not wait for the command.
await_status "$progress" >"$GUI_WORK/shown" &
watch=$!
sleep 1
dlg "$T_FIND" command 5 >/dev/null
wait $watch
echo "progress shown: $(cat "$GUI_WORK/shown")"
xdotool key Escape
poll_until 0.2 status_starts "$stopped" || fail "no note of the stop: \"$(status_text)\""
wait_for_title "$win" "[big.txt *] - Lumora"

# The plain "a" by "bb", stopped past the middle of its progress, while
# the places are being changed: the runs changed go back.
await_status "$late" >"$GUI_WORK/shown" &
watch=$!
dlg "$T_FIND" click 1007 set 1004 a set 1005 bb >/dev/null
sleep 1
dlg "$T_FIND" command 5 >/dev/null
wait $watch
echo "progress shown: $(cat "$GUI_WORK/shown")"
xdotool key Escape
poll_until 0.2 status_starts "$stopped" || fail "no note of the second stop: \"$(status_text)\""
wait_for_title "$win" "[big.txt *] - Lumora"

# One Undo takes back the typed X: the text is unmodified again, so
# neither stopped Replace All left a step of its own.
dlg "$T_FIND" command 2 >/dev/null
wait_dialog_gone "$T_FIND"
focus_window "$win"
xdotool key ctrl+z
wait_for_title "$win" "$title"
xdotool key ctrl+Home
xdotool type Y
xdotool key ctrl+s
wait_for_title "$win" "$title"
/usr/bin/python3 - "$GUI_WORK/want" <<'PY'
import sys
block = b"".join(b"alpha beta gamma delta a=%d\r\n" % i for i in range(1000))
with open(sys.argv[1], "wb") as f:
    f.write(b"Y")
    for _ in range(1200):
        f.write(block)
PY
wait_for_bytes "$files/big.txt" "$GUI_WORK/want"
close_window "$win"
wait_window_gone "[big.txt"
echo "PASS: a Replace All stopped with Esc replaces nothing and leaves no undo step"
