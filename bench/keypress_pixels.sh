#!/usr/bin/env bash
# A key press to its pixels on screen, Lumora beside SciTE and Wine's own
# notepad in the same run, measured from outside all three by
# keypress_pixels (a native X client built here with the host's cc):
#   - each editor shows the same small text file (30 lines of 65 letters),
#     the caret at the start of the first line; each on an Xvfb of its own
#     (SciTE is a native GTK program and runs on it directly), as with no
#     window manager Wine takes the keyboard back from another program's
#     window on no click or focus. Notepad runs under the same Wine as
#     Lumora and so shows what Wine's drawing path costs on its own;
#   - the first text row is found by typing "x" and BackSpace and taking the
#     band of rows they changed; its left part is the caret's place (the
#     caret and the letter typed), the rest is the line, which moves over
#     one letter on each key and so changes only when the text is repainted;
#   - each key ("x" and BackSpace in turn) goes through XTest, then the band
#     is read back from the screen (XGetImage every 0.2 ms) until the rest
#     of the line changes: that time is the figure, and the time to the
#     first change of the caret's place is printed beside it;
#   - ROUNDS rounds of KEYS keys, the editors taken in turn round by round,
#     so that whatever else the machine does meets all of them; the keys are
#     PAUSE_MS apart, longer than the drawing of one key and shorter than a
#     caret's blink (half a second in all three), which each key starts anew.
#   - then one round more for Lumora and SciTE (and the baseline) of KEYS
#     keys, each FAST_MS (default 5) after the last one's pixels: a key
#     that soon meets whatever the program still does after a key's pixels
#     (a status bar painted for 10 ms, say), which a fast typist's keys or an
#     autorepeat's, 30-100 ms apart, would meet too once it takes longer.
# Prints the medians and 90th percentiles of all the keys, and the ratios of
# the medians Lumora / SciTE and Lumora / notepad. LUMORA_BASELINE=path/to/
# Lumora.exe of an older build adds it on a display of its own, in turn with
# the others round by round (its own file, keys2.txt, so that the two windows
# differ by title), and the ratio Lumora / baseline.
#
# Usage: bench/keypress_pixels.sh [ROUNDS [KEYS [PAUSE_MS [FAST_MS]]]]
# (default 5 20 150 5). Needs the program and tests/gui/edit_text.exe built, libx11-dev,
# libxtst-dev, gcc and scite installed (scripts/bench installs them); uses
# DISPLAY for Lumora when set, else a private Xvfb; SciTE's and notepad's
# are always private. KEYS is rounded up to an even number.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/env.sh"
source "$here/../scripts/display.sh"
rounds=${1:-5}
# An even number, so that each round leaves the line as it found it.
keys=$((${2:-20} + ${2:-20} % 2))
pause_ms=${3:-150}
fast_ms=${4:-5}
timeout=40
baseline=${LUMORA_BASELINE:-}

die() {
  echo "keypress_pixels: $*" >&2
  exit 1
}
command -v scite >/dev/null || die "scite is not installed"
command -v xdotool >/dev/null || die "xdotool is not installed"
edit_text=$LUMORA_BUILD/tests/gui/edit_text.exe
[ -x "$LUMORA_BIN/Lumora.exe" ] && [ -f "$edit_text" ] ||
  die "build the program and edit_text first (scripts/build)"
[ -z "$baseline" ] || [ -f "$baseline" ] || die "LUMORA_BASELINE=$baseline is no file"

probe=$LUMORA_BUILD/keypress_pixels
if [ ! -x "$probe" ] || [ "$here/keypress_pixels.c" -nt "$probe" ]; then
  cc -O2 -Wall -Wextra -Werror -o "$probe" "$here/keypress_pixels.c" -lXtst -lX11 ||
    die "cannot build keypress_pixels (libx11-dev and libxtst-dev needed)"
fi

work=$(mktemp -d /tmp/lumora-keys.XXXXXX)
[ -n "${DISPLAY:-}" ] || lumora_start_xvfb
pids=()
# The program keeps recovery copies of modified text in the prefix; those
# this run's copy made (newer than the stamp) go with it.
# Found again at the end: a first run makes the folder only as it goes.
recovery_folder() { echo "$WINEPREFIX"/drive_c/users/*/AppData/Local/Lumora/Recovery; }
recovery=$(recovery_folder)
touch "$work/stamp"
# Copies left from before would greet the program with a question that takes
# the keyboard; they are the user's, so the run stops and keeps them.
if [ -n "$(ls -A "$recovery" 2>/dev/null)" ]; then
  rm -rf "$work"
  die "recovery copies in $recovery would open a question first: answer it in the program (scripts/run) or remove them"
fi
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # Each gone before the copies are cleared: a program still ending could
  # write its copy after them (seen 0.5 s after the kill), and the next run
  # would stop on it. At most 10 s, then on regardless.
  local waited=0
  for pid in "${pids[@]}"; do
    while kill -0 "$pid" 2>/dev/null && [ $waited -lt 100 ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
  done
  recovery=$(recovery_folder)
  [ -d "$recovery" ] && find "$recovery" -newer "$work/stamp" -type f -delete 2>/dev/null || true
  rm -rf "$work"
  # SciTE's display always, Lumora's if this run started it.
  lumora_stop_xvfb
}
trap cleanup EXIT

# Waits for the one visible window whose title contains $1 and prints its id.
wait_for_window() {
  local deadline=$((SECONDS + timeout)) ids
  while [ $SECONDS -lt $deadline ]; do
    ids=$(xdotool search --onlyvisible --name -- "$1" 2>/dev/null || true)
    if [ -n "$ids" ]; then
      echo "$ids" | tail -1
      return 0
    fi
    sleep 0.2
  done
  die "no window titled *$1* within $timeout s"
}

mkdir -p "$work/files" "$work/app" "$work/scite"
for i in $(seq 10 39); do
  echo "The quick brown fox jumps over the lazy dog, line $i of the file."
done >"$work/files/keys.txt"
cp "$work/files/keys.txt" "$work/files/keys2.txt"

# A copy of the program of its own, so that its settings file starts
# missing, as on a first run. Its window opens at the top left, 960 x 768.
cp "$LUMORA_BIN/Lumora.exe" "$work/app/"
cp -r "$LUMORA_BIN/type" "$work/app/"
(cd "$work/files" && exec wine "$work/app/Lumora.exe" keys.txt </dev/null >"$work/wine.log" 2>&1) &
lumora=$(wait_for_window '\[keys\.txt')
pids+=("$(xdotool getwindowpid "$lumora")")
# The window shows before the text is in it.
deadline=$((SECONDS + timeout))
until wine "$edit_text" "[keys.txt" 2>/dev/null | grep -q "line 39 of"; do
  [ $SECONDS -lt $deadline ] || die "Lumora shows no text within $timeout s"
  sleep 0.2
done
# Found again: a window of that title found early may be gone by now (seen
# once as a BadWindow from keypress_pixels locate).
lumora=$(wait_for_window '\[keys\.txt')
# SciTE on its display, in a window of the same size, with settings of its
# own (HOME) and without the margin that marks changed lines, which would
# change beside the caret.
lumora_display=$DISPLAY
lumora_new_xvfb
scite_display=$LUMORA_XVFB_DISPLAY
export DISPLAY=$scite_display
(cd "$work/files" && HOME=$work/scite exec scite -position.left=0 -position.top=0 \
  -position.width=960 -position.height=768 -change.history=0 keys.txt </dev/null >"$work/scite.log" 2>&1) &
pids+=("$!")
scite=$(wait_for_window 'keys\.txt - SciTE')
# Wine's own notepad on a third display: the same Wine drawing path as
# Lumora's, so that what that path costs shows beside both.
lumora_new_xvfb
notepad_display=$LUMORA_XVFB_DISPLAY
export DISPLAY=$notepad_display
(cd "$work/files" && exec wine notepad keys.txt </dev/null >"$work/notepad.log" 2>&1) &
notepad=$(wait_for_window 'keys\.txt - Notepad')
pids+=("$(xdotool getwindowpid "$notepad")")

# The older build on a display of its own, under the same Wine as Lumora.
if [ -n "$baseline" ]; then
  mkdir -p "$work/baseline"
  cp "$baseline" "$work/baseline/Lumora.exe"
  [ -d "$(dirname "$baseline")/type" ] && cp -r "$(dirname "$baseline")/type" "$work/baseline/"
  lumora_new_xvfb
  baseline_display=$LUMORA_XVFB_DISPLAY
  export DISPLAY=$baseline_display
  (cd "$work/files" && exec wine "$work/baseline/Lumora.exe" keys2.txt </dev/null >"$work/baseline.log" 2>&1) &
  base_window=$(wait_for_window '\[keys2\.txt')
  pids+=("$(xdotool getwindowpid "$base_window")")
  deadline=$((SECONDS + timeout))
  until wine "$edit_text" "[keys2.txt" 2>/dev/null | grep -q "line 39 of"; do
    [ $SECONDS -lt $deadline ] || die "the baseline shows no text within $timeout s"
    sleep 0.2
  done
  base_window=$(wait_for_window '\[keys2\.txt')
fi

# Gives window $1 the keyboard and puts the caret at the start of the text:
# with no window manager Wine moves the X focus only to windows it activates
# itself, so a click into the text follows the X focus. The pointer then
# leaves the window.
prepare() {
  xdotool windowraise "$1"
  xdotool windowfocus "$1"
  sleep 0.2
  xdotool mousemove --window "$1" 300 120 click 1
  xdotool key ctrl+Home
  xdotool mousemove 1270 10
  sleep 0.5
}

# Lumora's first row is the top of its edit control's client area; SciTE's
# is found in the whole window (its menu and tabs do not change on typing).
export DISPLAY=$lumora_display
read -r ax ay aw ah < <(wine "$edit_text" "[keys.txt" --area | tr -d '\r')
prepare "$lumora"
lumora_band=$("$probe" locate "$lumora" "$ax" "$ay" "$aw" "$ah") || die "Lumora's first row not found"
export DISPLAY=$scite_display
eval "$(xdotool getwindowgeometry --shell "$scite")"
prepare "$scite"
scite_band=$("$probe" locate "$scite" 0 0 "$WIDTH" "$HEIGHT") || die "SciTE's first row not found"
export DISPLAY=$notepad_display
eval "$(xdotool getwindowgeometry --shell "$notepad")"
prepare "$notepad"
notepad_band=$("$probe" locate "$notepad" 0 0 "$WIDTH" "$HEIGHT") || die "notepad's first row not found"
echo "first row (x y width height, caret's place width): Lumora $lumora_band, SciTE $scite_band, notepad $notepad_band"
if [ -n "$baseline" ]; then
  export DISPLAY=$baseline_display
  read -r bx by bw bh < <(wine "$edit_text" "[keys2.txt" --area | tr -d '\r')
  prepare "$base_window"
  base_band=$("$probe" locate "$base_window" "$bx" "$by" "$bw" "$bh") || die "the baseline's first row not found"
fi

# Lumora and notepad share one Wine and so one active window: each takes it
# back with a click before its round (the text is as it was after an even
# number of keys, so the caret goes back to the start of the same line).
for ((r = 0; r < rounds; r++)); do
  DISPLAY=$lumora_display prepare "$lumora"
  # shellcheck disable=SC2086 # the band is five numbers
  DISPLAY=$lumora_display "$probe" measure $lumora_band "$keys" "$pause_ms" >>"$work/lumora.times" ||
    die "Lumora's row never changed"
  # shellcheck disable=SC2086
  DISPLAY=$scite_display "$probe" measure $scite_band "$keys" "$pause_ms" >>"$work/scite.times" ||
    die "SciTE's row never changed"
  DISPLAY=$notepad_display prepare "$notepad"
  # shellcheck disable=SC2086
  DISPLAY=$notepad_display "$probe" measure $notepad_band "$keys" "$pause_ms" >>"$work/notepad.times" ||
    die "notepad's row never changed"
  [ -n "$baseline" ] || continue
  DISPLAY=$baseline_display prepare "$base_window"
  # shellcheck disable=SC2086
  DISPLAY=$baseline_display "$probe" measure $base_band "$keys" "$pause_ms" >>"$work/baseline.times" ||
    die "the baseline's row never changed"
done

# The fast round, in the same order.
DISPLAY=$lumora_display prepare "$lumora"
# shellcheck disable=SC2086
DISPLAY=$lumora_display "$probe" measure $lumora_band "$keys" "$fast_ms" >"$work/lumora.fast" ||
  die "Lumora's row never changed"
# shellcheck disable=SC2086
DISPLAY=$scite_display "$probe" measure $scite_band "$keys" "$fast_ms" >"$work/scite.fast" ||
  die "SciTE's row never changed"
if [ -n "$baseline" ]; then
  DISPLAY=$baseline_display prepare "$base_window"
  # shellcheck disable=SC2086
  DISPLAY=$baseline_display "$probe" measure $base_band "$keys" "$fast_ms" >"$work/baseline.fast" ||
    die "the baseline's row never changed"
fi

# percentile FILE FIELD P: the P-th percentile (nearest rank) of the keys'
# times in field FIELD ("caret" 2, "text" 4) of FILE, timeouts left out.
percentile() {
  awk -v f="$2" '$1 == "caret" { print $f }' "$1" | sort -n |
    awk -v p="$3" '{ v[NR] = $1 } END { i = int((NR * p + 99) / 100); if (i < 1) i = 1; printf "%.1f", v[i] }'
}
count() { grep -c '^caret' "$1" || true; }
timeouts() { grep -c '^timeout' "$1" || true; }
n=$(count "$work/lumora.times")
lm=$(percentile "$work/lumora.times" 4 50)
sm=$(percentile "$work/scite.times" 4 50)
wm=$(percentile "$work/notepad.times" 4 50)
printf 'key to pixels, median of %d: Lumora %s ms, SciTE %s ms, Lumora / SciTE = %.2f\n' \
  "$n" "$lm" "$sm" "$(echo "$lm / $sm" | bc -l)"
printf "  Wine's notepad %s ms, Lumora / notepad = %.2f\n" "$wm" "$(echo "$lm / $wm" | bc -l)"
if [ -n "$baseline" ]; then
  bm=$(percentile "$work/baseline.times" 4 50)
  printf '  baseline %s ms, Lumora / baseline = %.2f (90th percentile %s ms)\n' "$bm" \
    "$(echo "$lm / $bm" | bc -l)" "$(percentile "$work/baseline.times" 4 90)"
fi
printf '  90th percentile: Lumora %s ms, SciTE %s ms, notepad %s ms\n' \
  "$(percentile "$work/lumora.times" 4 90)" "$(percentile "$work/scite.times" 4 90)" \
  "$(percentile "$work/notepad.times" 4 90)"
printf "  first change at the caret's place, median: Lumora %s ms, SciTE %s ms, notepad %s ms\n" \
  "$(percentile "$work/lumora.times" 2 50)" "$(percentile "$work/scite.times" 2 50)" \
  "$(percentile "$work/notepad.times" 2 50)"
for who in scite notepad; do
  [ "$(count "$work/$who.times")" = "$n" ] || echo "  ($who: $(count "$work/$who.times") keys)"
done
lt=$(timeouts "$work/lumora.times")
st=$(timeouts "$work/scite.times")
wt=$(timeouts "$work/notepad.times")
[ "$lt$st$wt" = 000 ] || echo "  keys whose text did not change within 1 s: Lumora $lt, SciTE $st, notepad $wt"
lf=$(percentile "$work/lumora.fast" 4 50)
sf=$(percentile "$work/scite.fast" 4 50)
printf '  keys %s ms after the last one'"'"'s pixels, median of %d: Lumora %s ms, SciTE %s ms, Lumora / SciTE = %.2f\n' \
  "$fast_ms" "$(count "$work/lumora.fast")" "$lf" "$sf" "$(echo "$lf / $sf" | bc -l)"
if [ -n "$baseline" ]; then
  bf=$(percentile "$work/baseline.fast" 4 50)
  printf '    baseline %s ms, Lumora / baseline = %.2f\n' "$bf" "$(echo "$lf / $bf" | bc -l)"
fi
echo "  ($rounds rounds of $keys keys each, x and BackSpace in turn ${pause_ms} ms apart, the editors in turn;"
echo "   from the XTest key to the first change of the first text row right of the caret, read back from the screen)"
