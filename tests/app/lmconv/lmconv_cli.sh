#!/usr/bin/env bash
# lmconv end to end under Wine: what it reports, a conversion there and back,
# and each exit code, with the output left untouched whenever it fails.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../../../scripts/env.sh"

samples=$(cd "${1:?usage: lmconv_cli.sh SAMPLES_DIR (the codec samples of the build tree)}" && pwd)
work=$(mktemp -d /tmp/lumora-lmconv.XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
check() {  # check WHAT GOT WANT
  if [ "$2" == "$3" ]; then
    echo "ok: $1"
  else
    echo "FAIL: $1"
    echo "  got:  $(printf '%q' "$2")"
    echo "  want: $(printf '%q' "$3")"
    failures=$((failures + 1))
  fi
}
lmconv() { wine "$LUMORA_BIN/lmconv.exe" "$@" </dev/null 2>stderr.txt | tr -d '\r'; }
status_of() { local s=0; wine "$LUMORA_BIN/lmconv.exe" "$@" </dev/null >/dev/null 2>stderr.txt || s=$?; echo $s; }
sha() { sha256sum "$1" | cut -d' ' -f1; }

printf 'a\r\nb\r\n' >plain.txt
check "report of a CRLF ASCII file" "$(lmconv -c1252 plain.txt)" \
  "$(printf 'charset 1252\nname Latin-1\nlineend 2\nnoeol 0\nlines 3\nexact 1\nlineends CR 0 LF 0 CRLF 2\nreason requested')"
: >empty.txt
check "report of an empty file" "$(lmconv -c65001 empty.txt)" \
  "$(printf 'charset 65001\nname UTF-8N\nlineend 2\nnoeol 1\nlines 1\nexact 1\nlineends CR 0 LF 0 CRLF 0\nreason requested')"

# What the report adds: the first bad sequence (byte from 0, line and column
# from 1), the line ends of each kind, and why the character set.
printf 'one\r\ntwo\rthr\xc3\xa9e \xff\nfour\n' >damaged.txt
check "report of damaged UTF-8 with mixed line ends" "$(lmconv -c65001 damaged.txt | tail -n 3)" \
  "$(printf 'exact 0 byte 16 line 3 column 7\nlineends CR 1 LF 2 CRLF 1\nreason requested')"
printf '#!/usr/bin/env ruby\n# -*- coding: euc-jp -*-\nputs 1\n' >declared.rb
check "report of a coding declaration" "$(lmconv declared.rb | sed -n '1p;8p')" \
  "$(printf 'charset -932\nreason coding 2')"
printf '\xef\xbb\xbfsigned\n' >signed.txt
check "report of a signature" "$(lmconv -c65001 signed.txt | sed -n '1p;6,8p')" \
  "$(printf 'charset -65001\nexact 1\nlineends CR 0 LF 1 CRLF 0\nreason bom')"
printf 'abc\x1b[0m\n' >escape.txt
check "report of ESC in 7-bit text" "$(lmconv escape.txt | sed -n '1p;8p')" \
  "$(printf 'charset -933\nreason escape')"
printf 'plain\n' >ansi.txt
check "report of plain ASCII" "$(lmconv ansi.txt | sed -n '8p')" "reason ansi"
# Russian in KOI8-R, which nkf takes for Shift_JIS: uchardet's guess, and
# with -u0 the chain as it is without it.
printf '\xf7\xde\xc5\xd2\xc1 \xd7\xc5\xde\xc5\xd2\xcf\xcd \xcd\xd9 \xc4\xcf\xcc\xc7\xcf \xc7\xd5\xcc\xd1\xcc\xc9 \xd0\xcf \xce\xc1\xc2\xc5\xd2\xc5\xd6\xce\xcf\xca \xc9 \xd3\xcd\xcf\xd4\xd2\xc5\xcc\xc9, \xcb\xc1\xcb \xce\xc1\xc4 \xd2\xc5\xcb\xcf\xca \xda\xc1\xd6\xc9\xc7\xc1\xc0\xd4\xd3\xd1 \xcf\xc7\xce\xc9.\r\n' >koi8.txt
cat koi8.txt koi8.txt >koi8r.txt
check "report of KOI8-R text" "$(lmconv koi8r.txt | sed -n '1,2p;8p')" \
  "$(printf 'charset 20866\nname Cyrillic(KOI8-R)\nreason uchardet')"
check "the same without uchardet" "$(lmconv -u0 koi8r.txt | sed -n '1p;8p')" \
  "$(printf 'charset 932\nreason guess')"
check "-u1 is the default" "$(lmconv -u1 koi8r.txt | sed -n '1p')" "charset 20866"

# Japanese text, UTF-8 without signature and LF line ends.
printf '\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe3\x83\x86\xe3\x82\xad\xe3\x82\xb9\xe3\x83\x88\nsecond line\n\xef\xbd\xb1\xef\xbd\xb2' >utf8.txt
check "report of detected UTF-8" "$(lmconv utf8.txt)" \
  "$(printf 'charset 65001\nname UTF-8N\nlineend 1\nnoeol 0\nlines 3\nexact 1\nlineends CR 0 LF 2 CRLF 0\nreason utf8')"
check "conversion to Shift_JIS with CRLF" "$(lmconv -t932 -b2 -o sjis.txt utf8.txt; od -An -tx1 sjis.txt | tr -s ' \n' ' ')" \
  " 93 fa 96 7b 8c ea 82 cc 83 65 83 4c 83 58 83 67 0d 0a 73 65 63 6f 6e 64 20 6c 69 6e 65 0d 0a b1 b2 "
check "report of the Shift_JIS file" "$(lmconv -c932 sjis.txt)" \
  "$(printf 'charset 932\nname Japanese(ShiftJIS)\nlineend 2\nnoeol 0\nlines 3\nexact 1\nlineends CR 0 LF 0 CRLF 2\nreason requested')"
check "the same bytes read as UTF-8" "$(lmconv -c65001 sjis.txt | sed -n 6p)" \
  "exact 0 byte 0 line 1 column 1"
lmconv -c932 -t65001 -b1 -o back.txt sjis.txt
check "and back to the same UTF-8 bytes" "$(sha back.txt)" "$(sha utf8.txt)"
lmconv -t-933 -o jis.txt utf8.txt
lmconv -c-933 -t65001 -o jis-back.txt jis.txt
check "through ISO-2022-JP and back" "$(sha jis-back.txt)" "$(sha utf8.txt)"

# Line ends the first 16384 bytes do not show: a longer first line, and
# UTF-5, whose line ends are letters. Each keeps its style through a copy.
for pair in "lf 1 \\n" "cr 0 \\r"; do
  read -r kind style end <<<"$pair"
  { head -c 20000 /dev/zero | tr '\0' x; printf "${end}b${end}"; } >"long-$kind.txt"
  check "report of a 20000-byte first line, $kind" "$(lmconv -c1252 "long-$kind.txt" | sed -n 3,4p)" \
    "$(printf 'lineend %s\nnoeol 0' "$style")"
  lmconv -c1252 -o "long-$kind.copy" "long-$kind.txt"
  check "its copy keeps the $kind line ends" "$(sha "long-$kind.copy")" "$(sha "long-$kind.txt")"
done
printf 'K1QK2QK3' >utf5.txt
check "report of UTF-5 with LF" "$(lmconv utf5.txt | sed -n '1p;3,4p')" \
  "$(printf 'charset -2\nlineend 1\nnoeol 0')"
lmconv -o utf5.copy utf5.txt
check "its copy keeps the LF line ends" "$(cat utf5.copy)" "K1QK2QK3"

# Every character set of the list, against the codec samples: to UTF-16LE with
# LF (the samples' expected form), and back where the bytes are the codec's.
while read -r id mode name; do
  lmconv -c"$id" -t-6 -b1 -o "$name.u16" "$samples/$name.bin"
  check "$name ($id) to UTF-16LE" "$(sha "$name.u16")" "$(sha "$samples/$name.utf16")"
  if [ "$mode" = exact ]; then
    lmconv -c-6 -t"$id" -b2 -o "$name.back" "$samples/$name.utf16"
    check "UTF-16LE to $name ($id)" "$(sha "$name.back")" "$(sha "$samples/$name.bin")"
  fi
done <"$samples/manifest.txt"
# The encodings without a codec sample, or whose bytes are their own, go there
# and back, each with a text of its script.
for pair in "-2 utf_8" "65000 utf_8" "-933 iso2022_jp_kana" "-950 cp949" "-936 gbk" "-937 gbk"; do
  read -r id name <<<"$pair"
  lmconv -c-6 -t"$id" -b2 -o "there.$id" "$samples/$name.utf16"
  lmconv -c"$id" -t-6 -b1 -o "back.$id" "there.$id"
  check "$name through $id and back" "$(sha "back.$id")" "$(sha "$samples/$name.utf16")"
done

# Characters the target cannot write as themselves: exit code 4 with a message
# naming the first (line and column from 1), nothing written, an existing OUT
# left as it was; -f writes anyway. "∞" is in Shift_JIS, "é" is not
# (Windows would write the look-alike "e"), nor is the pair U+1F600.
printf 'ab\nxcaf\xc3\xa9 \xe2\x88\x9e\n\xf0\x9f\x98\x80\n' >lossy.txt
printf 'original\r\n' >lossy-out.txt
before=$(sha lossy-out.txt)
check "characters Shift_JIS cannot hold: 4" "$(status_of -c65001 -t932 -o lossy-out.txt lossy.txt)" 4
check "the message names the first" "$(tr -d '\r' <stderr.txt)" \
  "lmconv: 2 characters cannot be written as Japanese(ShiftJIS); the first is U+00E9 at line 2, column 5 (use -f to write them anyway)"
check "an existing output is left as it was" "$(sha lossy-out.txt)" "$before"
check "no output is made" "$(status_of -c65001 -t-933 -o lossy-new.txt lossy.txt; [ -e lossy-new.txt ] && echo written || echo absent)" \
  "$(printf '4\nabsent')"
check "no temporary file is left" "$(ls | grep -ci '\.tmp$' || true)" 0
printf 'caf\xc3\xa9 \xe2\x88\x9e' >one-lost.txt
check "one character: the singular" "$(status_of -c65001 -t1252 -o lossy-new.txt one-lost.txt; tr -d '\r' <stderr.txt)" \
  "$(printf '4\nlmconv: 1 character cannot be written as Latin-1; the first is U+221E at line 1, column 6 (use -f to write them anyway)')"
check "-f writes anyway: 0" "$(status_of -f -c65001 -t932 -o lossy-out.txt lossy.txt)" 0
check "with the text the code page holds" "$(head -c 6 lossy-out.txt | od -An -tx1 | tr -s ' \n' ' ')" " 61 62 0a 78 63 61 "
check "a conversion that loses nothing is not refused" "$(status_of -c65001 -t-8 -o lossy-out.txt lossy.txt)" 0

# Exit codes.
check "missing input: 1" "$(status_of missing.txt)" 1
check "missing input, converting: 1" "$(status_of -o out.txt missing.txt)" 1
check "output folder missing: 2" "$(status_of -o 'no such folder/out.txt' plain.txt)" 2
for bad in "" "-x plain.txt" "-c12a plain.txt" "-c99999 plain.txt" "-c-77 plain.txt" \
  "-t0 -o out.txt plain.txt" "-b3 -o out.txt plain.txt" "-b -o out.txt plain.txt" \
  "-t932 plain.txt" "-f plain.txt" "-fx -o out.txt plain.txt" "plain.txt -o" \
  "plain.txt empty.txt" "-ox out.txt plain.txt" "-u plain.txt" "-u2 plain.txt"; do
  # shellcheck disable=SC2086
  check "usage error for '$bad': 3" "$(status_of $bad)" 3
  [ -s stderr.txt ] || { echo "FAIL: no message for '$bad'"; failures=$((failures + 1)); }
done
check "nothing written on a usage error" "$([ -e out.txt ] && echo written || echo absent)" absent

# A write that fails midway (the file-size limit stops it past 1 MB) leaves the
# existing output as it was and no temporary file behind.
printf 'original\r\ncontent\r\n' >target.txt
before=$(sha target.txt)
head -c 3000000 /dev/zero | tr '\0' 'x' | fold -w 100 >big.txt
s=0
(trap '' XFSZ; ulimit -f 1024; exec wine "$LUMORA_BIN/lmconv.exe" -c1252 -o target.txt big.txt \
  </dev/null >/dev/null 2>stderr.txt) || s=$?
check "failed write: 2" "$s" 2
check "failed write leaves the target" "$(sha target.txt)" "$before"
check "failed write leaves no temporary file" "$(ls | grep -ci '\.tmp$' || true)" 0
lmconv -c1252 -o target.txt big.txt
check "the same conversion without the limit succeeds" "$(sha target.txt)" "$(sha big.txt)"

# Writing over an existing output keeps its Unix mode: Wine makes a file's
# access rules from the mode and the mode from the rules, and a save that set
# a plain file's rules again would turn 644 into 775.
printf 'old\r\n' >mode.txt
chmod 644 mode.txt
lmconv -c1252 -o mode.txt plain.txt
check "an output written over keeps its mode" "$(stat -c %a mode.txt)" 644

# An output beside a second entry whose name differs only in case (here a
# folder, on a case-sensitive Linux folder): the replace is one rename onto the
# output's own name, so the output takes the new text and the folder stays.
mkdir kept kept/KEPT.TXT
printf 'kept\r\ntext\r\n' >kept/kept.txt
check "an output beside a folder of its name in other case: 0" \
  "$(status_of -c1252 -o kept/kept.txt plain.txt)" 0
check "the output holds the new text" "$(sha kept/kept.txt)" "$(sha plain.txt)"
check "and the folder is still there, with nothing left beside them" "$(ls kept)" \
  "$(printf 'KEPT.TXT\nkept.txt')"

# An input over 50 MB shows its progress only on a console: redirected to a
# file or a pipe, standard error stays empty and standard output and the exit
# code are as for any input.
{ yes "$(printf '%099d' 7)" || true; } | head -c 52428900 >over50.txt
check "over 50 MB, standard error to a file: 0" "$(status_of -c1252 -o over50.out over50.txt)" 0
check "nothing on standard error in a file" "$(wc -c <stderr.txt)" 0
check "the conversion is whole" "$(sha over50.out)" "$(sha over50.txt)"
check "report over 50 MB, standard error to a pipe, prints nothing there" \
  "$(wine "$LUMORA_BIN/lmconv.exe" -c1252 over50.txt </dev/null 2>&1 >/dev/null | wc -c)" 0
# On a terminal (script gives a pseudo-terminal, which Wine makes a console of)
# the line rises and is cleared before lmconv ends; Wine's console draws it
# with cursor and erase sequences: a step right (ESC [ n C) becomes n blanks,
# the others go, before the text is compared.
script -qec "wine '$LUMORA_BIN/lmconv.exe' -c1252 -o over50.term over50.txt" /dev/null </dev/null |
  perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g' >terminal.txt || true
shown=$(tr '\r' '\n' <terminal.txt | grep -v '^ *$' || true)
check "on a terminal the line starts at 0%" "$(head -n 1 <<<"$shown")" "lmconv: 0% of over50.txt"
check "and shows nothing but that line" "$(grep -vc '^lmconv: [0-9]*% of over50.txt$' <<<"$shown")" 0
percents=$(sed 's/^lmconv: //;s/%.*//' <<<"$shown")
check "its percentages rise" "$(sort -n -u <<<"$percents")" "$percents"
check "and it is cleared at the end" "$(tail -c 2 terminal.txt | od -An -c | tr -d ' ')" '\r'
check "by blanks over it" "$(tr '\r' '\n' <terminal.txt | tail -n 1 | tr -d ' \n' | wc -c)" 0
check "and the conversion is whole" "$(sha over50.term)" "$(sha over50.txt)"
# The report on a terminal: its lines, on standard output to the same
# terminal, start on lines of their own, with no progress text among them.
script -qec "wine '$LUMORA_BIN/lmconv.exe' -c1252 over50.txt" /dev/null </dev/null |
  perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g' |
  tr '\r' '\n' | grep -v '^ *$' | grep -v '^lmconv: [0-9]*% of over50.txt$' >terminal.txt || true
check "a report on a terminal has its own lines" "$(cat terminal.txt)" \
  "$(printf 'charset 1252\nname Latin-1\nlineend 1\nnoeol 0\nlines 524290\nexact 1\nlineends CR 0 LF 524289 CRLF 0\nreason requested')"
# A write that fails half way (a 1 MB file-size limit) on a terminal: the line
# is cleared before the message, which has a line of its own.
script -qec "trap '' XFSZ; ulimit -f 1024; exec wine '$LUMORA_BIN/lmconv.exe' -c1252 -o over50.bad over50.txt" \
  /dev/null </dev/null | perl -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g' \
  | tr '\r' '\n' | grep -v '^$' >terminal.txt || true
check "a failed write on a terminal starts at 0%" "$(head -n 1 terminal.txt)" "lmconv: 0% of over50.txt"
check "and clears the line before its message" \
  "$(tail -n 2 terminal.txt | head -n 1 | tr -d ' ' | wc -c) $(tail -n 1 terminal.txt)" \
  "1 lmconv: could not write over50.bad"
rm -f over50.txt over50.out over50.term over50.bad

# A file too large for the process (1.1 GB of one line, sparse on disk): a
# clear message, exit code 1, and an existing output left as it was.
truncate -s 1100M huge.txt
printf 'original\r\n' >kept.txt
before=$(sha kept.txt)
check "input too large for memory: 1" "$(status_of -c1252 -o kept.txt huge.txt)" 1
check "the message says so" "$(tr -d '\r' <stderr.txt)" "lmconv: not enough memory for huge.txt"
check "nothing written when the input does not fit" "$(sha kept.txt)" "$before"
rm -f huge.txt

echo "$((failures == 0 ? 1 : 0)) passed, $failures failed"
[ "$failures" -eq 0 ]
