#!/usr/bin/env bash
# Document types as a user meets them: a C file and a Python file get their
# types by their paths, with keywords, comments and line numbers drawn in the
# types' colours; choosing the default type from View > Document Type takes
# the colours and the line numbers away. What a user would see go wrong:
# source shown as plain black text, or a type choice that changes nothing.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

files=$GUI_WORK/files
mkdir -p "$files"
printf 'int main(void)\r\n{\r\n  return 0; /* done */\r\n  while (1) { for (;;) break; }\r\n}\r\n' >"$files/k.c"
printf 'def f(x):\r\n    return x  # same\r\nwhile True:\r\n    pass\r\n' >"$files/p.py"

# The pixels of colour $2 in the top of window $1's text (its first rows and
# the line-number area).
pixels_of() {
  read -r ax ay aw ah < <(wine "$LUMORA_BUILD/tests/gui/edit_text.exe" "$3" --area | tr -d '\r')
  import -window "$1" -crop 400x90+"$ax"+"$ay" "$GUI_WORK/shot.png"
  convert "$GUI_WORK/shot.png" txt:- | grep -ci " $2 " || true
}
KEYWORD='#0000FF' COMMENT='#008000' LINE_NUMBER='#B4B4B4'

# Waits until the text of window $1 shows at least (or, with "none", no)
# pixels of colour $2.
wait_colour() {
  local win=$1 colour=$2 want=$3 title=$4 what=$5 deadline=$((SECONDS + GUI_TIMEOUT)) n=0
  while [ $SECONDS -lt $deadline ]; do
    n=$(pixels_of "$win" "$colour" "$title")
    if [ "$want" = none ]; then [ "$n" -eq 0 ] && return 0; else [ "$n" -ge "$want" ] && return 0; fi
    sleep 0.3
  done
  fail "$what: $n pixels of $colour in the text"
}

start_lumora "$files" k.c
wc=$(wait_for_window "[k.c] - Lumora")
wait_colour "$wc" "$KEYWORD" 40 "[k.c" "C keywords are not drawn in the keyword colour"
wait_colour "$wc" "$COMMENT" 20 "[k.c" "the C comment is not drawn in the comment colour"
wait_colour "$wc" "$LINE_NUMBER" 20 "[k.c" "the C type shows no line numbers"

start_lumora "$files" p.py
wp=$(wait_for_window "[p.py] - Lumora")
wait_colour "$wp" "$KEYWORD" 30 "[p.py" "Python keywords are not drawn in the keyword colour"
close_window "$wp"
wait_window_gone "[p.py"

# View > Document Type > the first entry, the default type: plain text.
focus_window "$wc"
xdotool key alt+v
wait_menus 1
xdotool key "$K_DOCTYPE"
wait_menus 2
xdotool key Return
wait_colour "$wc" "$KEYWORD" none "[k.c" "the default type chosen from the menu still colours keywords"
wait_colour "$wc" "$LINE_NUMBER" none "[k.c" "the default type chosen from the menu still shows line numbers"
close_window "$wc"
wait_window_gone "[k.c"
echo "PASS: types by path colour the text; the menu's choice of the default type takes it away"
