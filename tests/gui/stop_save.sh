#!/usr/bin/env bash
# A save of a big modified file, stopped with Esc once the status bar shows
# its progress: the status bar says so quietly (no box), the file on disk
# keeps its old bytes, no temporary file is left beside it, and the title
# still shows the text modified; a save after that writes it whole. What a
# user would see go wrong: a save that cannot be stopped, a file cut short
# or replaced by a part of the text, or a title that says the text is safe
# on disk when it is not.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
# 4.8 million lines of Japanese text in UTF-7, whose writer is the slowest
# (every Japanese character base64 of its UTF-16): a save of about 1.7 s
# under Wine, where 100 MB of UTF-8 take 0.3 s.
/usr/bin/python3 - "$files/big.txt" <<'PY'
import sys
line = "%08d 日本語のテキスト漢字ひらがなカタカナ、。テキスト\r\n"
block = "".join(line % i for i in range(1000)).encode("utf-7")
with open(sys.argv[1], "wb") as f:
    for _ in range(4800):
        f.write(block)
PY
cp "$files/big.txt" "$GUI_WORK/old"
title="[big.txt] - Lumora"
modified="[big.txt *] - Lumora"
if [ $GUI_JA = 1 ]; then
  progress="保存しています..."
  stopped="保存を中止しました。ファイルは変更されていません。"
else
  progress="Saving..."
  stopped="Save stopped. The file was not changed."
fi

# The status bar's first part (its WM_GETTEXT), read once: empty while the
# window is not there.
status_text() {
  wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" "$modified" controls 2>/dev/null |
    tr -d '\r' | sed -n 's/^[0-9-]* msctls_statusbar32 //p'
}
status_starts() { [[ $(status_text) == "$1"* ]]; }
# Waits, looking every 10 ms, until the status bar starts with $1; prints it.
await_status() {
  wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" "$modified" status "$1" 2>/dev/null ||
    fail "the status bar never showed \"$1\": \"$(status_text)\""
}

start_lumora "$files" -c65000 big.txt
win=$(wait_for_window "$title")
focus_window "$win"
xdotool key ctrl+Home
xdotool type X
wait_for_title "$win" "$modified"

# The watch starts first (a Wine start-up takes 0.3 s), so that it sees the
# progress as soon as it shows.
await_status "$progress" >"$GUI_WORK/shown" &
watch=$!
sleep 1
xdotool key ctrl+s
wait $watch
echo "progress shown: $(cat "$GUI_WORK/shown")"
xdotool key Escape
poll_until 0.2 status_starts "$stopped" || fail "no note of the stop: \"$(status_text)\""
cmp -s "$files/big.txt" "$GUI_WORK/old" || fail "the stopped save changed the file on disk"
[ "$(ls "$files")" = "big.txt" ] || fail "left beside the file: $(ls "$files" | tr '\n' ' ')"
[ "$(window_title "$win")" = "$modified" ] || fail "title \"$(window_title "$win")\" after the stop"
# No box was shown: the main window is the program's only window.
[ "$(xdotool search --onlyvisible --pid "$(window_pid "$win")" 2>/dev/null | wc -l)" = 1 ] ||
  fail "more windows than the main one after the stop"

# Saved again, not stopped: the whole text reaches the disk.
xdotool key ctrl+s
wait_for_title "$win" "$title"
# The writer's UTF-7 may choose other bytes than Python's for the same
# text: the texts are compared.
same_text() {
  /usr/bin/python3 - "$files/big.txt" "$GUI_WORK/old" <<'PY'
import sys
new = open(sys.argv[1], "rb").read().decode("utf-7")
old = open(sys.argv[2], "rb").read().decode("utf-7")
sys.exit(0 if new == "X" + old else 1)
PY
}
poll_until 0.5 same_text || fail "the saved file does not hold the text with the X"
close_window "$win"
wait_window_gone "[big.txt"
echo "PASS: a save stopped with Esc leaves the old file and the text modified"
