#!/usr/bin/env bash
# Every character set the program offers, each file written by an encoder
# other than the program's own: opened with -c<id> on the command line, and
# through File > Open with the character set chosen in the dialog, the
# program shows the text as written. Then Save As into other character sets
# and line ends writes what that other encoder writes. Last, files opened
# with automatic detection that its certain steps decide. What a user would
# see go wrong: mojibake, or lines lost, for a file in a character set from
# the list.
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

here=$(dirname "${BASH_SOURCE[0]}")
files=$GUI_WORK/files
mkdir -p "$files"
/usr/bin/python3 "$here/charset_files.py" "$files" >"$GUI_WORK/table"
# The folder as the program's dialogs take it, asked of Wine once: each
# winepath is a Wine start-up of 0.2 to 0.4 s.
files_w=$(winepath -w "$files")

# The dialog opens each file in the same window: the settings say so.
{
  cat "$here/first_run.ini"
  printf '[%s]\r\nOpenSame=1\r\n' "$(id -un)"
} >"$GUI_INI"

# Sets `expected` to the TEXT column with its escapes turned into CR LF (a
# command substitution would drop the last line end).
expect() { printf -v expected '%b' "$1"; }

name_column=2
[ "$GUI_JA" = 1 ] && name_column=3

# From the command line, a process each.
while IFS=$'\t' read -r -u 3 id english japanese file text; do
  echo "command line: $english"
  start_lumora "$files" "-c$id" "$file"
  win=$(wait_for_window "[$file] - Lumora")
  expect "$text"
  wait_for_edit_text "[$file]" "$expected"
  close_window "$win"
  wait_window_gone "[$file]"
done 3<"$GUI_WORK/table"

# From the Open dialog, one after the other in one window. Its list offers
# what can be read as asked: the variants with a byte-order mark and UTF-8
# without a signature are for saving (reading finds them by the mark).
start_lumora "$files"
win=$(wait_for_window "[$T_UNTITLED] - Lumora")
while IFS=$'\t' read -r -u 3 -a row; do
  file=${row[3]}
  name=${row[$((name_column - 1))]}
  focus_window "$win"
  xdotool key ctrl+o
  if ! dlg "$T_OPEN" items 1002 | tr -d '\r' | grep -qxF -- "$name"; then
    [[ $name == *"(BOM)" || $name == UTF-8N ]] || fail "the Open dialog does not offer $name"
    echo "Open dialog: $name is for saving only"
    dlg "$T_OPEN" click 2 >/dev/null
    wait_dialog_gone "$T_OPEN"
    continue
  fi
  echo "Open dialog: $name"
  dlg "$T_OPEN" set 1152 "$files_w\\$file" select 1002 "$name" click 1 >/dev/null
  wait_dialog_gone "$T_OPEN"
  wait_for_title "$win" "[$file] - Lumora"
  expect "${row[4]}"
  wait_for_edit_text "[$file]" "$expected"
done 3<"$GUI_WORK/table"
close_window "$win"
wait_window_gone "] - Lumora"

# Save As: each target's bytes are what Python's encoder makes of the text.
printf '日本語のテキスト\r\n二行目 abc\r\n' >"$files/save.txt"
start_lumora "$files" -c65001 save.txt
win=$(wait_for_window "[save.txt] - Lumora")
n=0
while IFS=$'\t' read -r -u 3 english japanese line_end codec; do
  n=$((n + 1))
  name=$english
  [ "$GUI_JA" = 1 ] && name=$japanese
  echo "Save As: $name with $line_end"
  focus_window "$win"
  xdotool key ctrl+shift+s
  dlg "$T_SAVE_AS" set 1152 "$files_w\\out$n.txt" select 1002 "$name" select 1003 "$line_end" \
    click 1 >/dev/null
  wait_dialog_gone "$T_SAVE_AS"
  /usr/bin/python3 -c '
import sys
ends = {"CR": "\r", "LF": "\n", "CRLF": "\r\n"}
text = "日本語のテキスト{0}二行目 abc{0}".format(ends[sys.argv[2]])
codec = sys.argv[1]
if codec.startswith("bom "):
    data = ("\ufeff" + text).encode(codec[4:])
elif codec.startswith("esc "):
    # The program starts an ISO-2022 file in ASCII explicitly.
    data = b"\x1b(B" + text.encode(codec[4:])
else:
    data = text.encode(codec)
sys.stdout.buffer.write(data)' "$codec" "$line_end" >"$GUI_WORK/want$n"
  wait_for_bytes "$files/out$n.txt" "$GUI_WORK/want$n"
  wait_for_title "$win" "[out$n.txt] - Lumora"
done 3<<'TARGETS'
Japanese(EUC)	日本語(EUC)	CR	euc_jp
Japanese(ISO-2022-JP)	日本語(ISO-2022-JP)	LF	esc iso2022_jp
UTF-8	UTF-8	CRLF	utf_8_sig
UTF-16LE(BOM)	UTF-16LE(BOM)	CRLF	bom utf_16_le
UTF-16BE	UTF-16BE	LF	utf_16_be
UTF-32LE(BOM)	UTF-32LE(BOM)	CR	bom utf_32_le
Japanese(ShiftJIS)	日本語(ShiftJIS)	CRLF	shift_jis
TARGETS
close_window "$win"
wait_window_gone "] - Lumora"

# Automatic detection's certain steps, a process each: UTF-8 that nkf and
# uchardet took for Shift_JIS or Korean, UTF-8 with a stray byte (shown as
# U+FFFD, not as Shift_JIS), HZ by its escapes (not Latin-1), and files that
# are only a byte-order mark (no "ï»¿" to type after).
german=""
for i in 1 2 3; do german+="Größe, Übung, Äpfel und Öl. "; done
printf '%s\r\n' "$german" >"$files/auto_utf8.txt"
printf 'Liebe Grüße aus München!\xff Wir haben den Dom besichtigt und Weißwürste gegessen.\r\n' \
  >"$files/auto_damaged.txt"
/usr/bin/python3 -c 'import sys; sys.stdout.buffer.write("你好，世界。\r\n".encode("hz"))' \
  >"$files/auto_hz.txt"
printf '\xef\xbb\xbf' >"$files/auto_signature.txt"
printf '\xff\xfe' >"$files/auto_mark16.txt"
while IFS=$'\t' read -r -u 3 file text; do
  echo "automatic detection: $file"
  start_lumora "$files" "$file"
  win=$(wait_for_window "[$file] - Lumora")
  expect "$text"
  wait_for_edit_text "[$file]" "$expected"
  close_window "$win"
  wait_window_gone "[$file]"
done 3<<AUTO
auto_utf8.txt	$german\r\n
auto_damaged.txt	Liebe Grüße aus München!\ufffd Wir haben den Dom besichtigt und Weißwürste gegessen.\r\n
auto_hz.txt	你好，世界。\r\n
auto_signature.txt	
auto_mark16.txt	
AUTO
echo "PASS: every character set of the list opens from the command line and the Open dialog, Save As writes other character sets and line ends, and automatic detection's certain steps open UTF-8, damaged UTF-8, HZ and a lone mark as such"
