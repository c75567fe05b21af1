#!/usr/bin/env bash
# Indentation and word deletion in the real program, then the settings
# dialog's "Insert spaces for Tab", then typing toward the right edge. In a
# C file: Enter keeps the line's indent; Ctrl+Backspace and Ctrl+Delete
# delete words (Japanese too); Tab and Shift+Tab indent and unindent the
# selected lines, one undo step each; after the type is set to insert
# spaces, Tab types spaces to the tab stop and Enter keeps them. The saved
# bytes show each. In a plain text file a long line typed past the right
# edge keeps the caret a margin (4 letters) away from it, which a
# screenshot of the first row shows. What a user would see go wrong: a new
# line that starts at the margin, lines that a Tab replaces instead of
# indenting, or typing that hugs the window's edge.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'int f(void) {\r\n\tint a;\r\n}\r\n// 日本語　テキスト\r\n' >"$files/a.c"
: >"$files/b.txt"

start_lumora "$files" a.c
win=$(wait_for_window "[a.c")
wait_for_edit_text "[a.c" $'int f(void) {\r\n\tint a;\r\n}\r\n// 日本語　テキスト\r\n'
focus_window "$win"

# Enter keeps the tab; two Ctrl+Backspace take ";" and "10"; two Ctrl+Delete
# take "int" and then " f" (a blank goes with the word after it); one
# Ctrl+Backspace takes a Japanese word.
xdotool key ctrl+Home Down End Return
xdotool type --delay 40 "int b = 10;"
xdotool key ctrl+BackSpace ctrl+BackSpace
xdotool type --delay 40 "2;"
xdotool key ctrl+Home ctrl+Delete ctrl+Delete
xdotool type --delay 40 "void f"
xdotool key ctrl+End Up End ctrl+BackSpace
body=$'\tint a;\r\n\tint b = 2;\r\n}\r\n// 日本語　\r\n'
wait_for_edit_text "[a.c" $'void f(void) {\r\n'"$body"

# The two lines selected from the start of the first: Tab indents both,
# Shift+Tab twice unindents them twice, and one undo takes back one step.
xdotool key ctrl+Home Down shift+Down shift+Down Tab
wait_for_edit_text "[a.c" $'void f(void) {\r\n\t\tint a;\r\n\t\tint b = 2;\r\n}\r\n// 日本語　\r\n'
xdotool key shift+Tab shift+Tab
wait_for_edit_text "[a.c" $'void f(void) {\r\nint a;\r\nint b = 2;\r\n}\r\n// 日本語　\r\n'
xdotool key ctrl+z
wait_for_edit_text "[a.c" $'void f(void) {\r\n'"$body"
xdotool key ctrl+s
printf 'void f(void) {\r\n%s' "$body" >"$GUI_WORK/want1.c"
wait_for_bytes "$files/a.c" "$GUI_WORK/want1.c"

# Insert spaces for Tab, for C/C++ (the first type the dialog lists).
xdotool key alt+v
wait_menus 1
xdotool key s
wait_for_exact_window "$T_CONFIG" >/dev/null
dlg "$T_CONFIG" choose 1020 "C/C++" >/dev/null
[ "$(dlg "$T_CONFIG" checked 1220)" = 1 ] || fail "Keep indent is not marked for C/C++"
[ "$(dlg "$T_CONFIG" checked 1221)" = 0 ] || fail "Insert spaces for Tab starts marked"
dlg "$T_CONFIG" click 1221 >/dev/null
dlg "$T_CONFIG" click 1 >/dev/null
wait_dialog_gone "$T_CONFIG"
wait_for_line "$GUI_INI" "SpacesForTab=1"

# On the empty last line (tabs of 4): four spaces, "x", three spaces to the
# next stop, "y"; Enter keeps the four spaces.
focus_window "$win"
xdotool key ctrl+End Tab
xdotool type --delay 40 "x"
xdotool key Tab
xdotool type --delay 40 "y"
xdotool key Return
xdotool type --delay 40 "z"
wait_for_edit_text "[a.c" $'void f(void) {\r\n'"$body"$'    x   y\r\n    z'
xdotool key ctrl+s
printf 'void f(void) {\r\n%s    x   y\r\n    z' "$body" >"$GUI_WORK/want2.c"
wait_for_bytes "$files/a.c" "$GUI_WORK/want2.c"
close_window "$win"
wait_window_gone "[a.c"

# The right end of the dark pixels in the first row of the view, from the
# view's left edge (the trimmed box's offset and width); empty when none.
read_view() {
  read -r vx vy vw _ < <(wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "[b.txt" --view | tr -d '\r')
}
first_row_end() {
  import -window "$win" "$GUI_WORK/row.png"
  convert "$GUI_WORK/row.png" -crop "${vw}x10+${vx}+$((vy + 2))" +repage -colorspace Gray \
    -threshold 50% -trim -format "%[fx:page.x + w] %[fx:w]\n" info: 2>/dev/null
}

start_lumora "$files" b.txt
win=$(wait_for_window "[b.txt")
focus_window "$win"
read_view
# Ten letters give the width of one.
xdotool type --delay 40 "xxxxxxxxxx"
wait_for_edit_text "[b.txt" "xxxxxxxxxx"
sleep 0.3
read -r end10 width10 < <(first_row_end)
letter=$(((width10 + 5) / 10))
[ "$letter" -ge 4 ] || fail "ten letters are $width10 px wide"
# On to half as long again as the view is wide.
more=$((vw * 3 / 2 / letter))
typed=$(printf 'x%.0s' $(seq "$more"))
xdotool type --delay 15 "$typed"
wait_for_edit_text "[b.txt" "xxxxxxxxxx$typed"
sleep 0.3
read -r end _ < <(first_row_end)
gap=$((vw - end))
[ "$gap" -ge $((3 * letter)) ] ||
  fail "the caret is $gap px from the right edge, letters are $letter px (the margin is 4 letters)"
[ "$gap" -le $((vw / 4 + 5 * letter)) ] || fail "the caret is $gap px from the right edge"

close_window "$win"
answer_box Lumora n
wait_window_gone "[b.txt"
echo "PASS: Enter keeps the indent, Tab and Shift+Tab indent lines, words delete, spaces for Tab, a margin at the right edge ($gap px, letters of $letter px)"
