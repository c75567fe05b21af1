#!/usr/bin/env bash
# The first run: with no settings file beside the program, starting it
# writes the default one (the document types, byte for byte), and closing
# it adds the user's settings while keeping every type. What a user would
# see go wrong: an empty Document Type menu, or source files without their
# colours, on a new machine.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

[ ! -e "$GUI_INI" ] || fail "the program's copy already has a settings file"
start_lumora "$GUI_WORK"
win=$(wait_for_window "[$T_UNTITLED] - Lumora")
cmp -s "$GUI_INI" "$(dirname "${BASH_SOURCE[0]}")/first_run.ini" ||
  fail "the new settings file is not the default text: $(od -c "$GUI_INI" 2>/dev/null | head -5)"

close_window "$win"
wait_window_gone "[$T_UNTITLED] - Lumora"
# The settings go into the user's own section (the login name under Wine).
wait_for_line "$GUI_INI" "UndoLimit=-1"
wait_for_line "$GUI_INI" "[$(id -un)]"
wait_for_line "$GUI_INI" "14=UnicodeText"
wait_for_line "$GUI_INI" "Pattern=.*\\.java\$"
echo "PASS: the first run writes the default settings file and keeps its types"
