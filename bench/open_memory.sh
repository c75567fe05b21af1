#!/usr/bin/env bash
# The memory a file takes once it is open, Lumora beside SciTE on the same
# file in the same run, each measured from outside as the peak resident set
# of its Linux process (VmHWM in /proc/PID/status; Lumora's is the process
# Wine runs it in, whose resident set is the program's working set):
#   - each program opens FILE on a display of its own, in a window of the
#     same size, with settings of its own, as on a first run (SciTE on a
#     private Xvfb, Lumora on DISPLAY or a private one);
#   - once its window shows, its resident set is read every 0.25 s until
#     it has stayed within 1% for 2 s (the text is in and shown, whether it
#     was loaded before the window or after); VmHWM is then the figure;
#   - each program also opens an empty file with the same extension, so
#     that what it takes to start (Wine, the libraries, the keyword sets)
#     is netted out: the figure is peak(FILE) - peak(empty), in bytes per
#     byte of FILE;
#   - ROUNDS rounds, the two programs and the two files taken in turn in
#     each, and the least of each (another program's paging can only add).
# Prints each program's net peak per byte and the ratio Lumora / SciTE, and
# the same for the whole peaks.
#
# Usage: bench/open_memory.sh FILE [ROUNDS] (default 2). Needs the program
# built and scite and xdotool installed (scripts/bench installs them).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/env.sh"
source "$here/../scripts/display.sh"
file=${1:?usage: open_memory.sh FILE [ROUNDS]}
rounds=${2:-2}
timeout=120

die() {
  echo "open_memory: $*" >&2
  exit 1
}
command -v scite >/dev/null || die "scite is not installed"
command -v xdotool >/dev/null || die "xdotool is not installed"
[ -x "$LUMORA_BIN/Lumora.exe" ] || die "build the program first (scripts/build)"
[ -s "$file" ] || die "no file $file"

work=$(mktemp -d /tmp/lumora-memory.XXXXXX)
name=$(basename "$file")
ext=${name##*.}
mkdir -p "$work/files" "$work/app" "$work/scite"
ln -s "$(realpath "$file")" "$work/files/$name"
: >"$work/files/empty.$ext"
bytes=$(stat -L -c %s "$file")

[ -n "${DISPLAY:-}" ] || lumora_start_xvfb
lumora_display=$DISPLAY
lumora_new_xvfb
scite_display=$LUMORA_XVFB_DISPLAY
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
  lumora_stop_xvfb
}
trap cleanup EXIT

# A copy of the program of its own, so that its settings file starts
# missing, as on a first run.
cp "$LUMORA_BIN/Lumora.exe" "$work/app/"
cp -r "$LUMORA_BIN/type" "$work/app/"

# Sets window to the one visible window on display $1 whose title matches
# $2.
window=
wait_for_window() {
  local deadline=$((SECONDS + timeout)) ids
  while [ $SECONDS -lt $deadline ]; do
    ids=$(DISPLAY=$1 xdotool search --onlyvisible --name -- "$2" 2>/dev/null || true)
    if [ -n "$ids" ]; then
      window=$(echo "$ids" | tail -1)
      return 0
    fi
    sleep 0.2
  done
  die "no window titled *$2* within $timeout s"
}

status_kb() { awk -v k="$2:" '$1 == k { print $2 }' "/proc/$1/status" 2>/dev/null; }

# Sets kb to process $1's peak resident set in KB, once its resident set
# has stayed within 1% for 2 s.
kb=
settled_peak() {
  local deadline=$((SECONDS + timeout)) last=0 steady=0 rss
  while [ $SECONDS -lt $deadline ]; do
    rss=$(status_kb "$1" VmRSS)
    [ -n "$rss" ] || die "process $1 ended before its memory settled"
    if [ $((rss > last ? rss - last : last - rss)) -le $((last / 100)) ]; then
      steady=$((steady + 1))
      [ $steady -ge 8 ] && break
    else
      steady=0
    fi
    last=$rss
    sleep 0.25
  done
  [ $steady -ge 8 ] || die "the resident set of process $1 never settled within $timeout s"
  kb=$(status_kb "$1" VmHWM)
}

# peak PROGRAM FILE: opens FILE in PROGRAM (lumora or scite) and sets kb to
# its peak; the program is ended after.
peak() {
  if [ "$1" = lumora ]; then
    (cd "$work/files" && DISPLAY=$lumora_display exec wine "$work/app/Lumora.exe" "$2" \
      </dev/null >>"$work/wine.log" 2>&1) &
    job=$!
    # A process that ended right after its window showed (seen once, on the
    # first start of a run) is not measured: the window is looked up again.
    local tries
    for tries in 1 2 3 4 5 6 7 8 9 10; do
      wait_for_window "$lumora_display" "\\[${2//./\\.}"
      pid=$(DISPLAY=$lumora_display xdotool getwindowpid "$window" 2>/dev/null || true)
      sleep 0.5
      [ -n "$pid" ] && [ -e "/proc/$pid/status" ] && break
    done
  else
    (cd "$work/files" && DISPLAY=$scite_display HOME=$work/scite exec scite -position.left=0 \
      -position.top=0 -position.width=960 -position.height=768 "$2" \
      </dev/null >>"$work/scite.log" 2>&1) &
    job=$!
    pid=$job
    wait_for_window "$scite_display" "${2//./\\.} - SciTE"
  fi
  settled_peak "$pid"
  kill "$pid" 2>/dev/null || true
  wait "$job" 2>/dev/null || true
  local waited=0
  while kill -0 "$pid" 2>/dev/null && [ $waited -lt 100 ]; do
    sleep 0.1
    waited=$((waited + 1))
  done
  pid=
}

# least VARIABLE: VARIABLE becomes kb when it is empty or larger.
least() {
  if [ -z "${!1}" ] || [ "$kb" -lt "${!1}" ]; then printf -v "$1" %s "$kb"; fi
}
l_file= l_empty= s_file= s_empty=
for ((r = 1; r <= rounds; r++)); do
  peak lumora "empty.$ext" && least l_empty
  peak scite "empty.$ext" && least s_empty
  peak lumora "$name" && least l_file
  peak scite "$name" && least s_file
  echo "round $r: Lumora $l_file KB, $l_empty KB empty; SciTE $s_file KB, $s_empty KB empty (least so far)"
done

per_byte() { echo "($1 - $2) * 1024 / $bytes" | bc -l; }
l_net=$(per_byte "$l_file" "$l_empty")
s_net=$(per_byte "$s_file" "$s_empty")
printf 'open %s (%.1f MB): peak resident set net of an empty file, least of %d\n' \
  "$name" "$(echo "$bytes / 1048576" | bc -l)" "$rounds"
printf '  Lumora %6.2f bytes per byte (%.0f MB, %.0f MB with the empty file)\n' \
  "$l_net" "$(echo "$l_file / 1024" | bc -l)" "$(echo "$l_empty / 1024" | bc -l)"
printf '  SciTE  %6.2f bytes per byte (%.0f MB, %.0f MB with the empty file)\n' \
  "$s_net" "$(echo "$s_file / 1024" | bc -l)" "$(echo "$s_empty / 1024" | bc -l)"
printf '  Lumora / SciTE = %.2f\n' "$(echo "$l_net / $s_net" | bc -l)"
# The same without netting, the whole peak over the file's size: each
# program's start-up counted in.
l_gross=$(per_byte "$l_file" 0)
s_gross=$(per_byte "$s_file" 0)
printf '  whole peak per byte: Lumora %.2f, SciTE %.2f, Lumora / SciTE = %.2f\n' \
  "$l_gross" "$s_gross" "$(echo "$l_gross / $s_gross" | bc -l)"
