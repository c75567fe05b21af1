#!/usr/bin/env bash
# The settings dialog from View > Settings: a common setting (the length of
# the recent-files list, opening in the same window) and a document type
# (the C/C++ pattern, so that the open .c file no longer matches it) are
# changed and confirmed; the type takes effect at once in the open window,
# the settings file holds both, and the next run shows them again. What a
# user would see go wrong: a confirmed setting that does nothing, or one
# that is gone after a restart.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'int main(void)\r\n{\r\n  return 0;\r\n}\r\n' >"$files/k.c"

# Pixels of the keyword colour in the top of the text.
keyword_pixels() {
  read -r ax ay _ _ < <(wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "[k.c" --area | tr -d '\r')
  import -window "$1" -crop 300x60+"$ax"+"$ay" "$GUI_WORK/shot.png"
  convert "$GUI_WORK/shot.png" txt:- | grep -ci ' #0000FF ' || true
}
wait_keywords() {  # wait_keywords WINDOW yes|no
  local deadline=$((SECONDS + GUI_TIMEOUT)) n=0
  while [ $SECONDS -lt $deadline ]; do
    n=$(keyword_pixels "$1")
    if [ "$2" = yes ]; then [ "$n" -ge 20 ] && return 0; else [ "$n" -eq 0 ] && return 0; fi
    sleep 0.3
  done
  fail "keywords coloured: want $2, $n pixels in the keyword colour"
}
open_settings() {
  focus_window "$1"
  xdotool key alt+v
  wait_menus 1
  xdotool key s
  wait_for_exact_window "$T_CONFIG" >/dev/null
}

start_lumora "$files" k.c
win=$(wait_for_window "[k.c] - Lumora")
wait_keywords "$win" yes

open_settings "$win"
[ "$(dlg "$T_CONFIG" get 1010)" = 4 ] || fail "the dialog shows $(dlg "$T_CONFIG" get 1010) recent files, not the default 4"
[ "$(dlg "$T_CONFIG" checked 1026)" = 0 ] || fail "Open in Same Window starts marked"
dlg "$T_CONFIG" set 1010 7 >/dev/null
dlg "$T_CONFIG" click 1026 >/dev/null
dlg "$T_CONFIG" choose 1020 "C/C++" >/dev/null
deadline=$((SECONDS + GUI_TIMEOUT))
until [ "$(dlg "$T_CONFIG" get 1018)" = '.*(\.(c|cpp|cxx|cc|h|hpp)|include\\[^\.]+)$' ]; do
  [ $SECONDS -lt $deadline ] || fail "choosing C/C++ shows the pattern $(dlg "$T_CONFIG" get 1018)"
  sleep 0.2
done
dlg "$T_CONFIG" set 1018 '.*\.cxx$' >/dev/null
dlg "$T_CONFIG" click 1 >/dev/null
wait_dialog_gone "$T_CONFIG"

# At once: k.c is no longer C/C++, and the file holds what was confirmed.
wait_keywords "$win" no
wait_for_line "$GUI_INI" "MRU=7"
wait_for_line "$GUI_INI" "OpenSame=1"
wait_for_line "$GUI_INI" 'Pattern=.*\.cxx$'
close_window "$win"
wait_window_gone "[k.c"

# The next run: the type still does not take k.c, and the dialog shows the
# settings as confirmed.
start_lumora "$files" k.c
win=$(wait_for_window "[k.c] - Lumora")
wait_keywords "$win" no
open_settings "$win"
[ "$(dlg "$T_CONFIG" get 1010)" = 7 ] || fail "after a restart the dialog shows $(dlg "$T_CONFIG" get 1010) recent files"
[ "$(dlg "$T_CONFIG" checked 1026)" = 1 ] || fail "after a restart Open in Same Window is not marked"
dlg "$T_CONFIG" click 2 >/dev/null
wait_dialog_gone "$T_CONFIG"
close_window "$win"
wait_window_gone "[k.c"
echo "PASS: the settings dialog's changes take effect and survive a restart"
