# Packing the built program into its release zip; sourced by package and by
# the package test, which packs into a folder of its own. Needs env.sh.

# Prints the project's version as the last configure wrote it into the build.
lumora_version() {
  local file=$LUMORA_BUILD/lumora_version.txt version
  version=$(cat "$file" 2>/dev/null) && [ -n "$version" ] || {
    echo "pack: no version in $file (scripts/build configures the build)" >&2
    return 1
  }
  echo "$version"
}

# lumora_third_party_notices FILE: the licences of what the programs link
# statically, with where each one's source is (scripts/third_party_notices).
lumora_third_party_notices() {
  "$LUMORA_ROOT/scripts/third_party_notices" "$1"
}

# lumora_user_readme SOURCE FILE: a readme of docs/user as a user opens it on
# Windows: UTF-8 with a byte-order mark (Notepad before Windows 10 1903 reads
# a file without one in the ANSI code page) and CR LF line ends.
lumora_user_readme() {
  { printf '\xEF\xBB\xBF' && sed 's/$/\r/' "$1"; } >"$2"
}

# lumora_strip PROGRAM OUT DEBUG: OUT is PROGRAM without its symbols and debug
# information (Lumora.exe: 19 MB built, 1.7 MB stripped), which go into DEBUG;
# OUT names DEBUG's file and checksum in a .gnu_debuglink section, so that a
# debugger given a crash report of the shipped program finds them.
lumora_strip() {
  i686-w64-mingw32-objcopy --only-keep-debug "$1" "$3" &&
    i686-w64-mingw32-objcopy --strip-all --add-gnu-debuglink="$3" "$1" "$2"
}

# lumora_pack OUT_DIR: writes OUT_DIR/Lumora-VERSION-win32.zip, one folder
# Lumora-VERSION/ holding the built Lumora.exe and lmconv.exe, stripped, with
# the "type" folder beside them, the users' README.txt and README-ja.txt,
# LICENSE and THIRD-PARTY-NOTICES.txt; and beside it
# OUT_DIR/Lumora-VERSION-win32-debug.zip, one folder Lumora-VERSION-debug/
# with the programs' debug information (Lumora.exe.debug, lmconv.exe.debug),
# which users need not download. Sets LUMORA_PACKAGE_ZIP and
# LUMORA_PACKAGE_DEBUG_ZIP to their paths. Only these are taken from build/Lumora: a Lumora.ini that a run of
# the program left there is a user's settings and stays out. Each step is
# checked by hand (the caller may test the result, which turns off set -e
# here); on a failure it says why and returns 1, leaving no zip behind, not
# even an earlier one.
lumora_pack() {
  local out=$1 version top stage zip debug_zip name
  version=$(lumora_version) || return 1
  top=Lumora-$version
  mkdir -p "$out" || return 1
  zip=$(cd "$out" && pwd)/$top-win32.zip || return 1
  debug_zip=${zip%.zip}-debug.zip
  # A zip of an earlier run would pass for this one's.
  rm -f "$zip" "$debug_zip"
  for name in Lumora.exe lmconv.exe type; do
    [ -e "$LUMORA_BIN/$name" ] || {
      echo "pack: $LUMORA_BIN/$name is missing (scripts/build builds it)" >&2
      return 1
    }
  done
  # The build copies the type files but never deletes one: a file the source
  # no longer has would ship from an old build.
  diff -rq "$LUMORA_ROOT/app/type" "$LUMORA_BIN/type" >&2 || {
    echo "pack: $LUMORA_BIN/type is not app/type as it stands" \
      "(remove that folder and run scripts/build)" >&2
    return 1
  }
  stage=$(mktemp -d /tmp/lumora-pack.XXXXXX) || return 1
  if mkdir "$stage/$top" "$stage/$top-debug" &&
    lumora_strip "$LUMORA_BIN/Lumora.exe" "$stage/$top/Lumora.exe" \
      "$stage/$top-debug/Lumora.exe.debug" &&
    lumora_strip "$LUMORA_BIN/lmconv.exe" "$stage/$top/lmconv.exe" \
      "$stage/$top-debug/lmconv.exe.debug" &&
    lumora_user_readme "$LUMORA_ROOT/docs/user/README.txt" "$stage/$top/README.txt" &&
    lumora_user_readme "$LUMORA_ROOT/docs/user/README-ja.txt" "$stage/$top/README-ja.txt" &&
    cp "$LUMORA_ROOT/LICENSE" "$stage/$top/" &&
    cp -r "$LUMORA_BIN/type" "$stage/$top/" &&
    lumora_third_party_notices "$stage/$top/THIRD-PARTY-NOTICES.txt" &&
    (cd "$stage" && cmake -E tar cf "$zip" --format=zip "$top") &&
    (cd "$stage" && cmake -E tar cf "$debug_zip" --format=zip "$top-debug"); then
    rm -rf "$stage"
    LUMORA_PACKAGE_ZIP=$zip
    LUMORA_PACKAGE_DEBUG_ZIP=$debug_zip
    return 0
  fi
  echo "pack: could not write $zip and $debug_zip" >&2
  rm -rf "$stage"
  rm -f "$zip" "$debug_zip"
  return 1
}
