#!/usr/bin/env bash
# Opening a large file, measured from outside the real program: Lumora beside
# SciTE (and beside an older build of Lumora when LUMORA_BASELINE names its
# Lumora.exe) in the same run, by first_text (a native X client built here
# with the host's cc) and answer_probe (a Windows program under the same
# Wine):
#   - first_text starts the program (time 0 just before it is started: the
#     start-up of Wine or GTK counts), waits for its top-level window to be
#     mapped, then reads the band of the first five text lines back from
#     the screen every millisecond until text shows there. The band is found
#     once per program from its window on an empty file and on a file of one
#     line, both named first.txt, as every file of the run is, so that only
#     the text differs;
#   - answer_probe, started at the same moment, finds the main window, sends
#     it WM_NULL by SendMessageTimeoutW every 50 ms, timing each answer, and
#     asks the status bar the length of its first part every 10 ms: the load
#     has ended when the window is visible and that part is short again (the
#     progress gone, the caret's place back). first_text times its lines as
#     they come, on the same clock as the window and the text;
#   - the files: one line, 100 MB of the benchmarks' C-like text (about 2
#     million lines) and BIG_MB of 100-byte lines, read once before so that
#     all programs meet them in the page cache;
#   - RUNS rounds, the programs taken in turn in each round (Lumora, the
#     baseline, SciTE; the one-line file and the 100 MB file, in one order
#     and in the other in the next round), then BIG_RUNS rounds of the
#     large file (Lumora and the baseline in turn; SciTE would need more
#     memory than the machine can spare beside the other work). Before them
#     a round on the one-line file that is not counted: the first start of
#     a program after the files are written reads its libraries again.
#     Every figure is a median over the rounds (the answers' worst is the
#     worst of all).
# Each program is a copy of its own with no settings file, as on a first
# run; SciTE has a settings folder of its own (HOME) and a window of the
# same size.
#
# Usage: bench/load_screen.sh [RUNS [BIG_MB [BIG_RUNS]]] (default 5 1024 3).
# Needs the program and bench/answer_probe.exe and c_file.exe built (scripts/
# build), libx11-dev, gcc and scite installed (scripts/bench installs them);
# uses DISPLAY when set, else a private Xvfb.
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/env.sh"
source "$here/../scripts/display.sh"
runs=${1:-5}
big_mb=${2:-1024}
big_runs=${3:-3}

die() {
  echo "load_screen: $*" >&2
  exit 1
}
command -v scite >/dev/null || die "scite is not installed"
probe_exe=$LUMORA_BUILD/bench/answer_probe.exe
c_file_exe=$LUMORA_BUILD/bench/c_file.exe
[ -x "$LUMORA_BIN/Lumora.exe" ] && [ -f "$probe_exe" ] && [ -f "$c_file_exe" ] ||
  die "build the program, answer_probe and c_file first (scripts/build)"
baseline=${LUMORA_BASELINE:-}
[ -z "$baseline" ] || [ -f "$baseline" ] || die "LUMORA_BASELINE=$baseline is no file"

first_text=$LUMORA_BUILD/first_text
if [ ! -x "$first_text" ] || [ "$here/first_text.c" -nt "$first_text" ]; then
  cc -O2 -Wall -Wextra -Werror -o "$first_text" "$here/first_text.c" -lX11 ||
    die "cannot build first_text (libx11-dev needed)"
fi

work=$(mktemp -d /tmp/lumora-load.XXXXXX)
[ -n "${DISPLAY:-}" ] || lumora_start_xvfb
# The program keeps recovery copies of modified text in the prefix; none
# should come of a run that types nothing, but those newer than the stamp go.
recovery_folder() { echo "$WINEPREFIX"/drive_c/users/*/AppData/Local/Lumora/Recovery; }
touch "$work/stamp"
if [ -n "$(ls -A "$(recovery_folder)" 2>/dev/null)" ]; then
  rm -rf "$work"
  die "recovery copies in $(recovery_folder) would open a question first: answer it in the program (scripts/run) or remove them"
fi
# One Wine server for the whole run, started here: every start of a program
# then costs the same, and no server is started inside a program's process
# group, which first_text ends with the program. Stopped only if this run
# started it.
own_wineserver=0
if wineserver -p 2>/dev/null; then own_wineserver=1; fi
cleanup() {
  local recovery
  recovery=$(recovery_folder)
  [ -d "$recovery" ] && find "$recovery" -newer "$work/stamp" -type f -delete 2>/dev/null || true
  rm -rf "$work"
  [ "$own_wineserver" = 1 ] && wineserver -k 2>/dev/null || true
  lumora_stop_xvfb
}
trap cleanup EXIT
wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true

for f in empty one c100 big; do mkdir -p "$work/$f"; done
: >"$work/empty/first.txt"
echo "The quick brown fox jumps over the lazy dog, line 1 of the file." >"$work/one/first.txt"
wine "$c_file_exe" 100 "$(winepath -w "$work/c100/first.txt")" || die "cannot write the 100 MB file"
# yes ends on SIGPIPE once head has its bytes, which pipefail would count.
{ yes "$(printf '%099d' 7)" || true; } | head -c $((big_mb * 1048576)) >"$work/big/first.txt"

# Copies of the programs, each with its document types beside it.
programs=(lumora)
mkdir -p "$work/lumora" "$work/scite"
cp "$LUMORA_BIN/Lumora.exe" "$work/lumora/"
cp -r "$LUMORA_BIN/type" "$work/lumora/"
if [ -n "$baseline" ]; then
  programs+=(baseline)
  mkdir -p "$work/baseline"
  cp "$baseline" "$work/baseline/Lumora.exe"
  [ -d "$(dirname "$baseline")/type" ] && cp -r "$(dirname "$baseline")/type" "$work/baseline/"
fi
programs+=(scite)

# run_cmd PROGRAM: the command line that opens first.txt in the folder of the run.
run_cmd() {
  case $1 in
    scite)
      echo env "HOME=$work/scite" scite -position.left=0 -position.top=0 -position.width=960 \
        -position.height=768 -change.history=0 first.txt
      ;;
    *) echo wine "$work/$1/Lumora.exe" first.txt ;;
  esac
}
probe_cmd() { [ "$1" = scite ] && echo "" || echo "wine $probe_exe 240"; }

echo "finding the band of the first text lines of each program (its window on an empty file and on one line)"
for p in "${programs[@]}"; do
  for f in empty one; do
    # shellcheck disable=SC2046 # the command line is words
    (cd "$work/$f" && "$first_text" snap 3000 "$work/$p.$f.ppm" -- $(run_cmd "$p") >/dev/null) ||
      die "$p: no window"
  done
  "$first_text" band "$work/$p.empty.ppm" "$work/$p.one.ppm" >"$work/$p.band" ||
    die "$p: its first line of text not found"
done

# measure PROGRAM FILE: one run, its lines added to $work/PROGRAM.FILE.
measure() {
  local out=$work/$1.$2
  echo "run" >>"$out"
  # shellcheck disable=SC2046
  (cd "$work/$2" && "$first_text" time $(cat "$work/$1.band") "$work/$1.empty.ppm" \
    "$(probe_cmd "$1")" -- $(run_cmd "$1") >>"$out") || die "$1 on the $2 file: $(tail -1 "$out")"
}

cat "$work/c100/first.txt" "$work/big/first.txt" >/dev/null
# The round that is not counted.
for p in "${programs[@]}"; do
  measure "$p" one
  mv "$work/$p.one" "$work/$p.warm"
done
echo "$runs rounds of the one-line and the 100 MB file, the programs in turn"
# The files in turn too, one round one way and the next the other, so that
# neither always follows the same program's end.
for ((r = 0; r < runs; r++)); do
  for p in "${programs[@]}"; do
    if ((r % 2 == 0)); then
      measure "$p" one
      measure "$p" c100
    else
      measure "$p" c100
      measure "$p" one
    fi
  done
done
echo "$big_runs rounds of the $big_mb MB file of 100-byte lines, the programs in turn"
for ((r = 0; r < big_runs; r++)); do
  for p in "${programs[@]}"; do
    [ "$p" = scite ] || measure "$p" big
  done
done

# field PROGRAM FILE WHAT: the figure WHAT of each run, one a line, in ms:
# "window", "text", "end" (the probe's end line), "first" (the text less the
# window), or the probe's "worst", "median", "answers" or "over100".
field() {
  awk -v what="$3" '
    function flush() { if (have) print v; have = 0 }
    $1 == "run" { flush() }
    $1 == "window" { w = $2; if (what == "window") { v = $2; have = 1 } }
    $1 == "text" { if (what == "text") { v = $2; have = 1 } if (what == "first") { v = $2 - w; have = 1 } }
    $1 == "probe" && $3 == "end" && what == "end" { v = $2; have = 1 }
    $1 == "probe" && $3 == "answers" {
      if (what == "answers") { v = $4; have = 1 } if (what == "worst") { v = $6; have = 1 }
      if (what == "median") { v = $8; have = 1 } if (what == "over100") { v = $10; have = 1 }
    }
    END { flush() }' "$work/$1.$2"
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) printf "%.0f", (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }
most() { sort -n | tail -1 | awk '{ printf "%.0f", $1 }'; }
sum() { awk '{ s += $1 } END { print s + 0 }'; }
ratio() { echo "scale=4; $1 / $2" | bc -l | awk '{ printf "%.2f", $1 }'; }
endings() { awk '$1 == "probe" && $3 == "ended" { $1 = $2 = $3 = ""; sub(/^ +/, ""); print }' "$work/$1.$2" | sort | uniq -c | awk '{ n = $1; $1 = ""; printf "%s%s x%d", sep, $0, n; sep = "," }'; }
label() { case $1 in lumora) echo "Lumora" ;; baseline) echo "baseline" ;; scite) echo "SciTE" ;; esac; }

echo "-- process start to the first text on screen, median of $big_runs, $big_mb MB of 100-byte lines"
for p in "${programs[@]}"; do
  [ "$p" = scite ] && continue
  printf '  %-8s %6s ms (window mapped at %s ms); the load ended:%s\n' "$(label "$p")" \
    "$(field "$p" big text | median)" "$(field "$p" big window | median)" "$(endings "$p" big)"
done
echo "-- the window mapped to its first text on screen, median and worst"
for f in c100 big; do
  n=$runs
  [ "$f" = big ] && n=$big_runs
  for p in "${programs[@]}"; do
    [ "$f" = big ] && [ "$p" = scite ] && continue
    printf '  %-8s %-7s %5s ms median, %5s ms worst of %d\n' "$(label "$p")" \
      "$([ "$f" = c100 ] && echo 100 MB || echo "$big_mb MB")" "$(field "$p" "$f" first | median)" \
      "$(field "$p" "$f" first | most)" "$n"
  done
done
echo "-- the main window's answers to WM_NULL every 50 ms from its making to the load's end, all runs"
for f in c100 big; do
  for p in "${programs[@]}"; do
    [ "$p" = scite ] && continue
    printf '  %-8s %-7s worst %6s ms, median of the runs'"'"' medians %4s ms, %s probes, %s over 100 ms\n' \
      "$(label "$p")" "$([ "$f" = c100 ] && echo 100 MB || echo "$big_mb MB")" \
      "$(field "$p" "$f" worst | most)" "$(field "$p" "$f" median | median)" \
      "$(field "$p" "$f" answers | sum)" "$(field "$p" "$f" over100 | sum)"
  done
done
echo "-- the whole load: process start to the status bar's first part short again (progress gone), median of $runs on 100 MB and of $big_runs on $big_mb MB"
for f in c100 big; do
  size=$([ "$f" = c100 ] && echo 100 MB || echo "$big_mb MB")
  l=$(field lumora "$f" end | median)
  if [ -n "$baseline" ]; then
    b=$(field baseline "$f" end | median)
    printf '  %-7s Lumora %6s ms, baseline %6s ms, Lumora / baseline = %s\n' "$size" "$l" "$b" "$(ratio "$l" "$b")"
  else
    printf '  %-7s Lumora %6s ms (no baseline: LUMORA_BASELINE=path/to/older/Lumora.exe measures one beside it)\n' "$size" "$l"
  fi
done
echo "-- open to text shown on the 100 MB file net of start-up (median of $runs less the median of $runs on the one-line file)"
net() { echo "$(field "$1" c100 text | median) - $(field "$1" one text | median)" | bc; }
ln=$(net lumora)
sn=$(net scite)
for p in "${programs[@]}"; do
  printf '  %-8s %5s ms (100 MB %s ms, one line %s ms)\n' "$(label "$p")" "$(net "$p")" \
    "$(field "$p" c100 text | median)" "$(field "$p" one text | median)"
done
# A net at or under 0 is a first screen as soon as on a one-line file: the
# medians' noise, not a gain.
if [ "$sn" -le 0 ]; then
  echo "  Lumora / SciTE: SciTE shows the 100 MB file as soon as one line, no ratio"
elif [ "$ln" -le 0 ]; then
  echo "  Lumora / SciTE = 0 (Lumora shows the 100 MB file as soon as one line)"
else
  echo "  Lumora / SciTE = $(ratio "$ln" "$sn")"
fi
