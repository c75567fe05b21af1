#!/usr/bin/env bash
# The release zip as a user gets it: packed as scripts/package packs it, then
# unpacked into a folder whose path has blanks and Japanese letters, as
# "Program Files" is on a Japanese Windows. From there: the files it must
# hold (the programs stripped, their debug information in a zip beside it,
# the users' readmes), programs that need no DLL beyond Windows' own and carry the version,
# the editor opening a file from a folder of the same kind with the keyword
# colours of its "type" folder and its settings file beside it, and lmconv
# converting a file there.
#   package_test.sh VERSION    the project's version, given by the build
source "$(dirname "${BASH_SOURCE[0]}")/../gui/lib.sh"
source "$LUMORA_ROOT/scripts/pack.sh"
version=${1:?usage: package_test.sh VERSION, the version the build was given}

lumora_pack "$GUI_WORK/out" || fail "scripts/package could not pack the build"
zip=$LUMORA_PACKAGE_ZIP
[ "$(basename "$zip")" = "Lumora-$version-win32.zip" ] ||
  fail "the zip is named $(basename "$zip"), not after version $version"

unpacked="$GUI_WORK/Program Files テスト"
mkdir -p "$unpacked"
(cd "$unpacked" && cmake -E tar xf "$zip") || fail "the zip does not unpack"
top=$(ls -A "$unpacked")
[ "$top" = "Lumora-$version" ] ||
  fail "the zip unpacks into $(echo $top) instead of one folder Lumora-$version"
app=$unpacked/$top

# The files, and each made from the build or the repository: a user who
# unpacks the zip gets the program that was tested.
listed=$(cd "$app" && ls -A | LC_ALL=C sort | tr '\n' ' ')
want_listed="LICENSE Lumora.exe README-ja.txt README.txt THIRD-PARTY-NOTICES.txt lmconv.exe type "
[ "$listed" = "$want_listed" ] || fail "the package holds $listed instead of $want_listed"
cmp -s "$LUMORA_ROOT/LICENSE" "$app/LICENSE" || fail "the package's LICENSE is not the repository's"

# The programs are stripped: the built code without its symbols and debug
# information, which the debug zip beside the package holds (not the package
# itself), found by the name and checksum in each program's .gnu_debuglink.
debug_zip=$LUMORA_PACKAGE_DEBUG_ZIP
[ "$debug_zip" = "${zip%.zip}-debug.zip" ] && [ -f "$debug_zip" ] ||
  fail "no debug zip beside $zip (got \"$debug_zip\")"
debug_dir=$GUI_WORK/debug
mkdir -p "$debug_dir"
(cd "$debug_dir" && cmake -E tar xf "$debug_zip") || fail "the debug zip does not unpack"
debug_listed=$(cd "$debug_dir" && find . -type f | LC_ALL=C sort | tr '\n' ' ')
[ "$debug_listed" = "./Lumora-$version-debug/Lumora.exe.debug ./Lumora-$version-debug/lmconv.exe.debug " ] ||
  fail "the debug zip holds $debug_listed"
section() { # section PROGRAM NAME: the bytes of section NAME into $GUI_WORK/section
  rm -f "$GUI_WORK/section"
  i686-w64-mingw32-objcopy --dump-section "$2=$GUI_WORK/section" "$1" "$GUI_WORK/section.exe" \
    2>/dev/null && [ -s "$GUI_WORK/section" ]
}
for name in Lumora.exe lmconv.exe; do
  shipped=$app/$name debug=$debug_dir/Lumora-$version-debug/$name.debug
  sections=$(i686-w64-mingw32-objdump -h "$shipped" | awk '$2 ~ /^\./ { print $2 }' | tr '\n' ' ')
  [[ " $sections " != *" .debug_"* ]] || fail "the package's $name carries debug information: $sections"
  [[ " $sections " == *" .gnu_debuglink "* ]] || fail "the package's $name has no .gnu_debuglink: $sections"
  [ -z "$(i686-w64-mingw32-nm "$shipped" 2>/dev/null)" ] || fail "the package's $name keeps its symbols"
  [ "$(stat -c %s "$shipped")" -lt "$(($(stat -c %s "$LUMORA_BIN/$name") / 2))" ] ||
    fail "the package's $name ($(stat -c %s "$shipped") bytes) is not much smaller than the built one"
  section "$LUMORA_BIN/$name" .text && mv "$GUI_WORK/section" "$GUI_WORK/built.text" &&
    section "$shipped" .text && cmp -s "$GUI_WORK/built.text" "$GUI_WORK/section" ||
    fail "the code of the package's $name is not the built program's"
  i686-w64-mingw32-objdump -h "$debug" | grep -q ' \.debug_info ' ||
    fail "$name.debug in the debug zip holds no debug information"
  section "$shipped" .gnu_debuglink || fail "cannot read the .gnu_debuglink of $name"
  # The section: the file's name, NUL-padded to 4 bytes, then its CRC-32.
  python3 - "$GUI_WORK/section" "$debug" "$name.debug" <<'PY' || fail "the .gnu_debuglink of $name does not name $name.debug of the debug zip with its checksum"
import sys, zlib
link = open(sys.argv[1], "rb").read()
name = link[: link.index(b"\0")].decode()
crc = int.from_bytes(link[-4:], "little")
ok = name == sys.argv[3] and crc == zlib.crc32(open(sys.argv[2], "rb").read())
sys.exit(0 if ok else 1)
PY
done

# The users' readmes, as Notepad opens them (a byte-order mark, CR LF), name
# every key the English menu shows.
for name in README.txt README-ja.txt; do
  { printf '\xEF\xBB\xBF' && sed 's/$/\r/' "$LUMORA_ROOT/docs/user/$name"; } >"$GUI_WORK/want_readme"
  cmp -s "$GUI_WORK/want_readme" "$app/$name" ||
    fail "the package's $name is not docs/user/$name with a byte-order mark and CR LF"
done
menu_keys=$(sed -n 's/.*MENUITEM "[^"]*\\t\([^"]*\)".*/\1/p' "$LUMORA_ROOT/app/res/en/lumora_en.rc" | tr -d "&")
[ -n "$menu_keys" ] || fail "no keys found in the English menu"
while read -r key; do
  for name in README.txt README-ja.txt; do
    grep -qF -- "$key" "$app/$name" || fail "$name does not name the menu's key $key"
  done
done <<<"$menu_keys"

# The licences of the libraries inside the programs travel with them, with
# where each one's source code is.
for holder in "K.Kosako" "The nkf Project" "Netscape Communications Corporation" \
  "MOZILLA PUBLIC LICENSE" "mingw-w64 project"; do
  grep -q "$holder" "$app/THIRD-PARTY-NOTICES.txt" ||
    fail "THIRD-PARTY-NOTICES.txt lacks the licence of $holder's code, which the programs contain"
done
for package in libonig nkf uchardet mingw-w64 gcc-mingw-w64; do
  grep -q "Source code: the Debian source package $package [0-9]" "$app/THIRD-PARTY-NOTICES.txt" &&
    grep -q "https://sources.debian.org/src/$package/" "$app/THIRD-PARTY-NOTICES.txt" ||
    fail "THIRD-PARTY-NOTICES.txt does not say where the source of $package is"
done
diff -r "$LUMORA_ROOT/app/type" "$app/type" >&2 ||
  fail "the package's type folder is not app/type: the editor would colour files wrongly"

# Only Windows' own DLLs: anything else (the compiler's runtime, a library's
# DLL) is missing on a user's machine, and the program would not start.
windows_dlls=" advapi32.dll comctl32.dll comdlg32.dll gdi32.dll imm32.dll kernel32.dll msvcrt.dll"
windows_dlls+=" ole32.dll shell32.dll user32.dll shlwapi.dll version.dll "
for name in Lumora.exe lmconv.exe; do
  imports=$(i686-w64-mingw32-objdump -p "$app/$name" | sed -n 's/^[[:space:]]*DLL Name: //p' |
    tr '[:upper:]\n' '[:lower:] ') || fail "objdump cannot read the package's $name"
  [[ " $imports " == *" kernel32.dll "* ]] ||
    fail "no kernel32.dll among the imports of $name: $imports"
  for dll in $imports; do
    [[ $windows_dlls == *" $dll "* ]] ||
      fail "$name imports $dll, which Windows does not have: on a user's machine it would not start"
  done
done

# The version resource, as the file's properties show it.
for pair in "Lumora Lumora text editor" "lmconv Lumora text file converter"; do
  read -r stem description <<<"$pair"
  want="FILEVERSION $version.0
ProductName Lumora
ProductVersion $version
FileDescription $description
FileVersion $version
InternalName $stem
OriginalFilename $stem.exe
LegalCopyright Copyright (C) 2026 the Lumora developers"
  got=$(wine "$LUMORA_BUILD/tests/package/file_version.exe" "$(winepath -w "$app/$stem.exe")" \
    2>&1 | tr -d '\r') || true
  [ "$got" == "$want" ] || fail "the properties of $stem.exe show \"$got\", expected \"$want\""
done

# The editor, started on a C file in a folder with blanks and Japanese
# letters, by its full path as Explorer passes it.
docs="$GUI_WORK/my 文書 files"
mkdir -p "$docs"
c_name="表示 test.c"
printf 'int main(void) {\n  return 0;\n}\n' >"$docs/$c_name"
GUI_APP=$app
start_lumora "$docs" "$(winepath -w "$docs/$c_name")"
win=$(wait_for_window "[$c_name] - Lumora")

# The C/C++ type's keyword file and layout, both from the "type" folder, paint
# "int", "void" and "return" in the layout's keyword blue; without the
# folder every colour of the text is black.
blue_pixels() {
  import -window "$win" "$GUI_WORK/shot.png" 2>/dev/null || { echo 0; return; }
  convert "$GUI_WORK/shot.png" -format %c histogram:info:- |
    awk '/#0000FF/ { n += $1 } END { print n + 0 }'
}
deadline=$((SECONDS + GUI_TIMEOUT))
until [ "$(blue_pixels)" -ge 20 ]; do
  [ $SECONDS -lt $deadline ] ||
    fail "the keywords of $c_name are not blue: the editor did not read the package's type folder"
  sleep 0.3
done
close_window "$win"
wait_window_gone "[$c_name] - Lumora"
# The settings file is made beside the program on the first run.
wait_for_line "$app/Lumora.ini" "1=C/C++"

# lmconv reads a UTF-8 file of that folder and writes it as Shift_JIS with
# CR LF; the bytes are iconv's.
txt="$docs/メモ 1.txt"
out="$docs/出力 1.txt"
printf '日本語\nline\n' >"$txt"
report=$(wine "$app/lmconv.exe" "$(winepath -w "$txt")" </dev/null 2>&1 | tr -d '\r' |
  grep -v '^name ') || true  # the name is the locale's, the rest is the same in both
[ "$report" == "$(printf 'charset 65001\nlineend 1\nnoeol 0\nlines 3\nexact 1\nlineends CR 0 LF 2 CRLF 0\nreason utf8')" ] ||
  fail "lmconv reports \"$report\" for $txt, a UTF-8 file of two lines ending in LF"
status=0
wine "$app/lmconv.exe" -t932 -b2 -o "$(winepath -w "$out")" "$(winepath -w "$txt")" \
  </dev/null >"$GUI_WORK/lmconv.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "lmconv could not convert $txt (exit $status): $(cat "$GUI_WORK/lmconv.log")"
printf '日本語\r\nline\r\n' | iconv -f UTF-8 -t SHIFT_JIS >"$GUI_WORK/want.txt"
cmp -s "$out" "$GUI_WORK/want.txt" ||
  fail "lmconv wrote $(od -An -tx1 "$out" 2>/dev/null) for Shift_JIS, expected $(od -An -tx1 "$GUI_WORK/want.txt")"
echo "PASS: Lumora-$version-win32.zip unpacked into \"$unpacked\" holds the tested programs, which run from there"
