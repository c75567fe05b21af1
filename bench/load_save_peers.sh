#!/usr/bin/env bash
# Load and save through the document (lmconv -o OUT FILE) beside vim
# (:w! OUT) and iconv (to UTF-16LE) on the same file, in one run. How the
# figure is taken, so that it holds to a few per cent from run to run on a
# machine that does other work:
#   - ROUNDS rounds (default 7); each round runs every program once on the
#     file and once on an empty file, the programs in turn (lmconv, vim,
#     iconv, and the next round starts again with lmconv), so that whatever
#     else the machine does meets all of them alike;
#   - each program's figure is its best run on the file less its best run on
#     the empty file, both from the same rounds: that takes off its start-up
#     (Wine's process start and the one wineserver of the run for lmconv,
#     about 0.05 s; vim's start-up, about 0.01 s) and the timing itself;
#   - the best, not the median: the other work on the machine only ever adds
#     time, so the least of seven is the run that met the least of it; the
#     medians are printed beside, for the spread;
#   - the file is read once before the first round, so that every run finds
#     it in the page cache; each output is deleted before its run, outside
#     the timing, so that every program writes a new file on the same file
#     system as the input (vim, which keeps a backup copy of a file that
#     exists before it writes over it, then makes none);
#   - vim runs with no settings (-u NONE), and so in UTF-8 with 'fsync' on,
#     as lmconv flushes its file to the disk before it renames it into place.
# Prints the figures, the ratios lmconv / vim and lmconv / iconv, and checks
# that lmconv's and vim's outputs are the input byte for byte.
#
# Usage: bench/load_save_peers.sh FILE WORK [ROUNDS]   (WORK: a scratch
# folder on the file system of FILE). Needs lmconv built, vim, iconv and a
# running wineserver with its prefix (scripts/bench starts one).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/env.sh"
file=$1
work=$2
rounds=${3:-7}
lmconv_exe=$LUMORA_BIN/lmconv.exe

# The Windows paths are taken before the rounds: winepath is a Wine process
# of its own, which would weigh on lmconv's runs.
empty=$work/peers-empty.txt
: >"$empty"
declare -A windows
for path in "$file" "$empty" "$work/peers-out.lmconv" "$work/peers-empty.lmconv"; do
  windows[$path]=$(winepath -w "$path")
done
lmconv_run() { wine "$lmconv_exe" -o "${windows[$2]}" "${windows[$1]}"; }
vim_run() { vim -u NONE -es -c "w! $2" -c q "$1"; }
iconv_run() { iconv -f UTF-8 -t UTF-16LE "$1" >"$2"; }
programs=(lmconv vim iconv)

# timed PROGRAM IN OUT: the seconds of one run, by bash's own clock (no
# process between the two readings); OUT is deleted first.
timed() {
  local out=$3 t0 t1
  rm -f "$out"
  t0=$EPOCHREALTIME
  "$1_run" "$2" "$out" >/dev/null 2>&1
  t1=$EPOCHREALTIME
  echo "$t1 - $t0" | bc -l
}

cat "$file" >/dev/null
declare -A full_runs empty_runs
for ((round = 1; round <= rounds; round++)); do
  for p in "${programs[@]}"; do
    empty_runs[$p]+="$(timed "$p" "$empty" "$work/peers-empty.$p") "
    full_runs[$p]+="$(timed "$p" "$file" "$work/peers-out.$p") "
  done
done

# best RUNS and median RUNS of a list of seconds.
best() { tr ' ' '\n' <<<"$1" | grep . | sort -g | head -1; }
median() {
  local sorted n
  sorted=$(tr ' ' '\n' <<<"$1" | grep . | sort -g)
  n=$(wc -l <<<"$sorted")
  sed -n "$(((n + 1) / 2))p" <<<"$sorted"
}
declare -A net net_median
for p in "${programs[@]}"; do
  net[$p]=$(echo "$(best "${full_runs[$p]}") - $(best "${empty_runs[$p]}")" | bc -l)
  net_median[$p]=$(echo "$(median "${full_runs[$p]}") - $(median "${empty_runs[$p]}")" | bc -l)
done
echo "best of $rounds rounds, the programs in turn, each net of its best run on an empty file"
printf 'start-up taken off: lmconv %.3f s, vim %.3f s, iconv %.3f s\n' \
  "$(best "${empty_runs[lmconv]}")" "$(best "${empty_runs[vim]}")" "$(best "${empty_runs[iconv]}")"
printf 'lmconv -o OUT FILE  %6.3f s (median %.3f s)\n' "${net[lmconv]}" "${net_median[lmconv]}"
printf 'vim w! OUT          %6.3f s (median %.3f s)   lmconv / vim   = %.2f (medians %.2f)\n' \
  "${net[vim]}" "${net_median[vim]}" "$(echo "${net[lmconv]} / ${net[vim]}" | bc -l)" \
  "$(echo "${net_median[lmconv]} / ${net_median[vim]}" | bc -l)"
printf 'iconv to UTF-16LE   %6.3f s (median %.3f s)   lmconv / iconv = %.2f (medians %.2f)\n' \
  "${net[iconv]}" "${net_median[iconv]}" "$(echo "${net[lmconv]} / ${net[iconv]}" | bc -l)" \
  "$(echo "${net_median[lmconv]} / ${net_median[iconv]}" | bc -l)"
cmp -s "$file" "$work/peers-out.lmconv" && cmp -s "$file" "$work/peers-out.vim" ||
  {
    echo "the outputs DIFFER from the input"
    exit 1
  }
echo "lmconv's and vim's outputs are the input byte for byte"
rm -f "$work"/peers-out.* "$work"/peers-empty*
