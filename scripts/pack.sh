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

# lumora_third_party_notices FILE: writes the licences of what the programs
# link statically (Oniguruma, nkf, uchardet, the mingw-w64 runtime with winpthreads),
# taken from the sources the build used, which binary copies must carry.
lumora_third_party_notices() {
  local onig=$LUMORA_DEPS/build/oniguruma/src/COPYING nkf=$LUMORA_DEPS/build/nkf/nkf.c
  local uchardet=$LUMORA_DEPS/build/uchardet/src
  local mingw=/usr/share/doc/mingw-w64-common/copyright
  for name in "$onig" "$nkf" "$uchardet/src/uchardet.h" "$uchardet/COPYING" "$mingw"; do
    [ -f "$name" ] || {
      echo "pack: $name is missing (scripts/setup builds the dependencies)" >&2
      return 1
    }
  done
  {
    printf 'Lumora.exe and lmconv.exe contain the following software, linked statically.\n'
    printf '\n==== Oniguruma (regular expressions) ====\n\n'
    cat "$onig"
    printf '\n==== nkf, Network Kanji Filter (encoding guess) ====\n\n'
    # The licence is the comment that opens nkf.c.
    awk 'NR == 1 { next } /^ \*\// { exit } { sub(/^ \* ?/, ""); print }' "$nkf"
    printf '\n==== uchardet (encoding guess) ====\n\n'
    printf 'Built unchanged from the Debian source package uchardet 0.0.7.\n\n'
    # Its sources' licence block names the three licences to choose from
    # (MPL 1.1, GPL 2.0 or later, LGPL 2.1 or later); COPYING is the MPL.
    awk '/BEGIN LICENSE BLOCK/ { on = 1; next } /END LICENSE BLOCK/ { exit }
         on { sub(/^ \* ?/, ""); print }' "$uchardet/src/uchardet.h"
    printf '\n'
    cat "$uchardet/COPYING"
    printf '\n==== mingw-w64 runtime and winpthreads ====\n\n'
    cat "$mingw"
    printf '\n==== GCC runtime libraries (libgcc, libstdc++) ====\n\n'
    printf 'GPL version 3 with the GCC Runtime Library Exception, which asks for no notice.\n'
  } | sed 's/$/\r/' >"$1"
}

# lumora_pack OUT_DIR: writes OUT_DIR/Lumora-VERSION-win32.zip, one folder
# Lumora-VERSION/ holding the built Lumora.exe and lmconv.exe with the "type"
# folder beside them, README.md, LICENSE and THIRD-PARTY-NOTICES.txt; sets LUMORA_PACKAGE_ZIP to
# its path. Only these are taken from build/Lumora: a Lumora.ini that a run of
# the program left there is a user's settings and stays out. Each step is
# checked by hand (the caller may test the result, which turns off set -e
# here); on a failure it says why and returns 1, leaving no zip behind, not
# even an earlier one.
lumora_pack() {
  local out=$1 version top stage zip name
  version=$(lumora_version) || return 1
  top=Lumora-$version
  mkdir -p "$out" || return 1
  zip=$(cd "$out" && pwd)/$top-win32.zip || return 1
  # A zip of an earlier run would pass for this one's.
  rm -f "$zip"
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
  if mkdir "$stage/$top" &&
    cp "$LUMORA_BIN/Lumora.exe" "$LUMORA_BIN/lmconv.exe" "$LUMORA_ROOT/README.md" \
      "$LUMORA_ROOT/LICENSE" "$stage/$top/" &&
    cp -r "$LUMORA_BIN/type" "$stage/$top/" &&
    lumora_third_party_notices "$stage/$top/THIRD-PARTY-NOTICES.txt" &&
    (cd "$stage" && cmake -E tar cf "$zip" --format=zip "$top"); then
    rm -rf "$stage"
    LUMORA_PACKAGE_ZIP=$zip
    return 0
  fi
  echo "pack: could not write $zip" >&2
  rm -rf "$stage"
  rm -f "$zip"
  return 1
}
