#!/usr/bin/env bash
# The Help menu as a user opens it: Alt+H, A shows the About box with the
# program's version and the licences of what it contains, with where their
# sources are; Enter closes it. F1 shows the keyboard shortcuts, and Esc
# closes them. What a user would see go wrong: no Help menu, a version that
# is not the program's, notices cut short or missing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

version=$(cat "$LUMORA_BUILD/lumora_version.txt")
if [ "$GUI_JA" = 1 ]; then
  about_title="バージョン情報" keys_title="キーボード ショートカット" version_line="Lumora バージョン $version"
else
  about_title="About Lumora" keys_title="Keyboard Shortcuts" version_line="Lumora version $version"
fi

files=$GUI_WORK/files
mkdir -p "$files"
echo hello >"$files/a.txt"
start_lumora "$files" a.txt
win=$(wait_for_window "[a.txt] - Lumora")
focus_window "$win"

xdotool key alt+h
wait_menus 1
xdotool key a
wait_for_exact_window "$about_title" >/dev/null
shown=$(dlg "$about_title" get 1300 | tr -d '\r')
[ "$shown" = "$version_line" ] || fail "the About box says \"$shown\", expected \"$version_line\""
notices=$(dlg "$about_title" get 1301 | tr -d '\r')
for part in "MIT License" "K.Kosako" "The nkf Project" "MOZILLA PUBLIC LICENSE" "mingw-w64 project" \
  "Source code: the Debian source package uchardet" "https://gcc.gnu.org/"; do
  [[ $notices == *"$part"* ]] || fail "the About box's notices lack \"$part\""
done
xdotool key Return
wait_dialog_gone "$about_title"

focus_window "$win"
xdotool key F1
wait_for_exact_window "$keys_title" >/dev/null
dlg "$keys_title" controls | grep -q "SysListView32" || fail "the shortcuts dialog has no list"
xdotool key Escape
wait_dialog_gone "$keys_title"

close_window "$win"
wait_window_gone "[a.txt] - Lumora"
echo "PASS: Help > About shows version $version and the notices; F1 shows the shortcuts"
