#!/usr/bin/env bash
# A 100 MB file of two million lines: opened from the command line, a line
# typed at its very end, saved with Ctrl+S; the file on disk is the original
# bytes with that line after them. What a user would see go wrong: a large
# log that takes the editor down, or a save that loses or mangles any of it.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
# One megabyte of random lines, a hundred times over.
/usr/bin/python3 - "$files/big.txt" <<'PY'
import random, sys
rng = random.Random(20261222)
letters = b"abcdefghijklmnopqrstuvwxyz      "
block = bytearray()
while len(block) < 1048576:
    block += bytes(rng.choice(letters) for _ in range(rng.randrange(0, 100))) + b"\r\n"
with open(sys.argv[1], "wb") as f:
    for _ in range(100):
        f.write(block)
PY
{ cat "$files/big.txt"; printf 'THE END'; } >"$GUI_WORK/want"

start_lumora "$files" big.txt
win=$(wait_for_window "[big.txt] - Lumora")
focus_window "$win"
xdotool key ctrl+End
xdotool type --delay 40 "THE END"
wait_for_title "$win" "[big.txt *] - Lumora"
xdotool key ctrl+s
wait_for_title "$win" "[big.txt] - Lumora"
wait_for_bytes "$files/big.txt" "$GUI_WORK/want"
close_window "$win"
wait_window_gone "[big.txt"
echo "PASS: a 100 MB file opens, takes a line at its end and saves byte for byte"
