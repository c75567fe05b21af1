#!/usr/bin/env bash
# The Open dialog as a user meets it after Ctrl+O: the open file's name is
# in the name box, selected, so that a name typed replaces it and Enter
# opens that file. What a user would see go wrong: the typed name joined to
# the old one ("a.txtprog.c") and a message that no such file exists.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
echo alpha >"$files/a.txt"
printf 'int main(void) { return 0; }\r\n' >"$files/prog.c"

start_lumora "$files" a.txt
win=$(wait_for_window "[a.txt] - Lumora")
focus_window "$win"
xdotool key ctrl+o
wait_for_exact_window "$T_OPEN" >/dev/null
[ "$(dlg "$T_OPEN" get 1152)" = a.txt ] || fail "the name box holds \"$(dlg "$T_OPEN" get 1152)\", not a.txt"
# Typed as a user types, into the box that has the focus.
xdotool type --delay 60 prog.c
poll_until 0.2 bash -c '[ "$(wine "$1" "$2" get 1152 2>/dev/null)" = prog.c ]' _ \
  "$LUMORA_BUILD/tests/gui/dlg_ctl.exe" "$T_OPEN" ||
  fail "after typing, the name box holds \"$(dlg "$T_OPEN" get 1152)\""
xdotool key Return
wait_dialog_gone "$T_OPEN"
# The unchanged a.txt gives way to prog.c, or prog.c comes up in a window of
# its own: either way a window shows it.
wait_for_window "[prog.c] - Lumora" >/dev/null
wait_for_edit_text "[prog.c" $'int main(void) { return 0; }\r\n'
echo "PASS: a name typed in the Open dialog replaces the current one and opens"
