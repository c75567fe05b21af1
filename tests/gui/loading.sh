#!/usr/bin/env bash
# A 200 MB file loads behind the window: the status bar shows the progress,
# what is typed meanwhile (a word, Ctrl+End, another word) is done in order
# once the text is in, and the save holds the file's bytes with the two
# words where they were typed. A second window's load stopped with Esc
# leaves an untitled empty document and its file as it was. What a user
# would see go wrong: a window frozen until the whole file is in, typing
# lost or put in the wrong place, or a stopped load that writes anything.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

if [ "$GUI_JA" = 1 ]; then T_LOADING="読み込み中..."; else T_LOADING="Loading..."; fi

files=$GUI_WORK/files
mkdir -p "$files"
# One megabyte of random lines, two hundred times over; the file whose load
# is stopped is four times that, so that the load is still going when the
# Esc arrives, however fast the machine.
/usr/bin/python3 - "$files/big.txt" "$files/other.txt" <<'PY'
import random, sys
rng = random.Random(20261226)
letters = b"abcdefghijklmnopqrstuvwxyz      "
block = bytearray()
while len(block) < 1048576:
    block += bytes(rng.choice(letters) for _ in range(rng.randrange(0, 100))) + b"\r\n"
for name, times in ((sys.argv[1], 200), (sys.argv[2], 800)):
    with open(name, "wb") as f:
        for _ in range(times):
            f.write(block)
PY
cp "$files/other.txt" "$GUI_WORK/orig"
{ printf 'HELLO'; cat "$files/big.txt"; printf 'THE END'; } >"$GUI_WORK/want"

status_text() {  # the text of the status bar's first part
  wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "$1" --status 2>/dev/null | tr -d '\r' | sed -n 1p |
    cut -d' ' -f3-
}
shows_loading() { [[ $(status_text "$1") == "$T_LOADING"* ]]; }
# Waits, looking every 10 ms in one process, until the window titled $1
# shows the load's progress.
await_loading() {
  wine "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" "$1" status "${T_LOADING//./\\.}" >/dev/null 2>&1 ||
    fail "no progress in the status bar of $1: \"$(status_text "$1")\""
}

start_lumora "$files" big.txt
win=$(wait_for_window "[big.txt] - Lumora")
await_loading "[big.txt] - Lumora"
focus_window "$win"
# The click that focused the window put the caret where it fell.
xdotool key ctrl+Home
xdotool type --delay 40 "HELLO"
xdotool key ctrl+End
xdotool type --delay 40 "THE END"
wait_for_title "$win" "[big.txt *] - Lumora"
shows_loading "[big.txt]" && fail "the progress is still shown after the load"
xdotool key ctrl+s
wait_for_title "$win" "[big.txt] - Lumora"
wait_for_bytes "$files/big.txt" "$GUI_WORK/want"
close_window "$win"
wait_window_gone "[big.txt"

start_lumora "$files" other.txt
win=$(wait_for_window "[other.txt] - Lumora")
await_loading "[other.txt] - Lumora"
focus_window "$win"
xdotool key Escape
wait_for_title "$win" "[$T_UNTITLED] - Lumora"
cmp -s "$files/other.txt" "$GUI_WORK/orig" || fail "the stopped load changed other.txt"
# Nothing to save: the window closes without a question.
close_window "$win"
wait_window_gone "[$T_UNTITLED] - Lumora"
echo "PASS: a large file loads behind the window, typing waits for it, and Esc stops a load"
