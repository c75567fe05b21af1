#!/usr/bin/env bash
# A save onto a disk with no room left says the disk is full, keeps the work
# and leaves the file as it was; once there is room, the same save writes.
# The disk is a tmpfs of 64 KB mounted for the scenario (Wine reaches it
# through Z:); where no file system may be mounted the scenario is skipped
# (exit 77), and says so. What a user would see go wrong: a save that fails
# without a word of why, or a file cut short by a full disk.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

tiny=$GUI_WORK/tiny
mkdir -p "$tiny"
mount -t tmpfs -o size=64k tmpfs "$tiny" 2>/dev/null || {
  echo "SKIP: no tmpfs can be mounted here, so no disk can be made full"
  exit 77
}
# Detached at once even while a process still holds a file there, before the
# work folder goes.
trap 'umount -l "$tiny" 2>/dev/null || true; gui_cleanup' EXIT

printf 'old\r\n' >"$tiny/a.txt"
cp "$tiny/a.txt" "$GUI_WORK/a.orig"
if [ $GUI_JA = 1 ]; then
  FULL_SAYS="ディスクの空き領域が不足しています"
else
  FULL_SAYS="the disk is full"
fi

start_lumora "$tiny" a.txt
win=$(wait_for_window "[a.txt] - Lumora")
focus_window "$win"
xdotool key ctrl+Home
xdotool type --delay 40 "new "
wait_for_title "$win" "[a.txt *] - Lumora"
# Every block taken: the save's own file gets no room for its first byte.
dd if=/dev/zero of="$tiny/filler" bs=4k 2>/dev/null || true
xdotool key ctrl+s
wait_question "$FULL_SAYS"
dlg Lumora click 2 >/dev/null
wait_dialog_gone Lumora
wait_for_title "$win" "[a.txt *] - Lumora"
cmp -s "$tiny/a.txt" "$GUI_WORK/a.orig" || fail "the full disk cut the file: $(od -c "$tiny/a.txt" | head -2)"
[ "$(ls "$tiny")" = "$(printf 'a.txt\nfiller')" ] || fail "the failed save left files: $(ls "$tiny")"
# Room again: the same save goes through.
rm "$tiny/filler"
focus_window "$win"
xdotool key ctrl+s
wait_for_title "$win" "[a.txt] - Lumora"
printf 'new old\r\n' >"$GUI_WORK/a.want"
wait_for_bytes "$tiny/a.txt" "$GUI_WORK/a.want"
close_window "$win"
wait_window_gone "[a.txt"
echo "PASS: a full disk is named, the work kept, and the save goes through once there is room"
