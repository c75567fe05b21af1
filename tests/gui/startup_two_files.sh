#!/usr/bin/env bash
# "Lumora.exe a.txt b.txt" opens a.txt in its own window and hands b.txt to a
# second process, which opens it in a window of its own. Closing both ends
# both processes, the first with exit code 0. What a user would see go
# wrong: the second file missing, or both in one window, or a process left
# running after its window closed.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
echo one >"$files/a.txt"
echo two >"$files/b.txt"

start_lumora "$files" a.txt b.txt
first=$GUI_PID
win_a=$(wait_for_window "[a.txt]")
win_b=$(wait_for_window "[b.txt]")

title_a=$(window_title "$win_a")
title_b=$(window_title "$win_b")
[[ $title_a == *"a.txt"* && $title_a != *"b.txt"* ]] || fail "first title: $title_a"
[[ $title_b == *"b.txt"* && $title_b != *"a.txt"* ]] || fail "second title: $title_b"
[ "$(window_pid "$win_a")" != "$(window_pid "$win_b")" ] ||
  fail "both windows belong to one process"

close_window "$win_b"
wait_window_gone "[b.txt]"
kill -0 "$first" 2>/dev/null || fail "closing the second window ended the first process"
close_window "$win_a"
wait_window_gone "[a.txt]"

status=0
wait "$first" || status=$?
[ "$status" -eq 0 ] || fail "first process exit code $status"
echo "PASS: two files, two processes, both closed"
