#!/usr/bin/env bash
# Load and save through the document (lmconv -o OUT FILE) beside vim
# (:w! OUT) and iconv (to UTF-16LE) on the same file, in one run. How the
# figure is taken, so that it holds to a few per cent from run to run on a
# machine that does other work:
#   - ROUNDS rounds (default 15); in each, every program runs once on an
#     empty file and at once after that on the file, the programs in turn
#     (lmconv, vim, iconv; every other round the other way round), so that
#     whatever else the machine does meets all of them alike;
#   - a program's start-up (Wine's process start for lmconv, 0.04-0.1 s with
#     the one wineserver of the run; vim's about 0.01 s) and the timing
#     itself are the median of its runs on the empty file over all rounds,
#     and a run on the file less that median is the program's net time: a
#     busy machine stretches single runs on the empty file by as much as
#     the whole spread of lmconv's net times, and the median of 15 does not
#     move with them;
#   - the figure lmconv / vim is the median of the rounds' own ratios of the
#     two net times: the two runs of a round are about a second apart and
#     meet the same machine, and the median leaves out the rounds where
#     something else came in the way of one of them. The ratio of the median
#     net times and of the best ones are printed beside. The rounds' ratios
#     of one run spread widely (0.21-0.78 in one run of 21), their median
#     much less: three runs in a row of 15 rounds gave 0.31, 0.39 and 0.40
#     at load averages of 10 to 19 on the shared 15-core machine. lmconv
#     loads on up to eight threads, vim on one: the busier the machine, the
#     less lmconv's threads gain, and the figure rises with it (0.47-0.58
#     in runs where lmconv's own net time rose by half);
#   - the file is read once before the first round, so that every run finds
#     it in the page cache; each output is deleted before its run, outside
#     the timing, so that every program writes a new file on the same file
#     system as the input (vim, which keeps a backup copy of a file that
#     exists before it writes over it, then makes none);
#   - vim runs with no settings (-u NONE), and so in UTF-8 with 'fsync' on,
#     as lmconv flushes its file to the disk before it renames it into place.
# Prints the figures and checks that lmconv's and vim's outputs are the
# input byte for byte.
#
# Usage: bench/load_save_peers.sh FILE WORK [ROUNDS]   (WORK: a scratch
# folder on the file system of FILE). LMCONV=PATH measures another build's
# lmconv.exe (for a comparison of two builds in turn). Needs lmconv built,
# vim, iconv and a running wineserver with its prefix (scripts/bench starts
# one).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/env.sh"
file=$1
work=$2
rounds=${3:-15}
lmconv_exe=${LMCONV:-$LUMORA_BIN/lmconv.exe}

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

# Lists of seconds (or ratios), one a word.
sorted() { tr ' ' '\n' <<<"$1" | grep . | sort -g; }
least() { sorted "$1" | head -1; }
most() { sorted "$1" | tail -1; }
median() {
  local s n
  s=$(sorted "$1")
  n=$(wc -l <<<"$s")
  sed -n "$(((n + 1) / 2))p" <<<"$s"
}

cat "$file" >/dev/null
declare -A full_runs empty_runs net_runs
for ((round = 1; round <= rounds; round++)); do
  order=("${programs[@]}")
  ((round % 2)) || order=(iconv vim lmconv)
  for p in "${order[@]}"; do
    empty_runs[$p]+="$(timed "$p" "$empty" "$work/peers-empty.$p") "
    full_runs[$p]+="$(timed "$p" "$file" "$work/peers-out.$p") "
  done
done
# Each run on the file net of its program's median start-up; the ratios of
# each round's net times.
declare -A startup
for p in "${programs[@]}"; do
  startup[$p]=$(median "${empty_runs[$p]}")
  for f in ${full_runs[$p]}; do net_runs[$p]+="$(echo "$f - ${startup[$p]}" | bc -l) "; done
done
read -r -a lm <<<"${net_runs[lmconv]}"
read -r -a vi <<<"${net_runs[vim]}"
read -r -a ic <<<"${net_runs[iconv]}"
vim_ratios=
iconv_ratios=
for ((k = 0; k < rounds; k++)); do
  vim_ratios+="$(echo "${lm[k]} / ${vi[k]}" | bc -l) "
  iconv_ratios+="$(echo "${lm[k]} / ${ic[k]}" | bc -l) "
done

echo "$rounds rounds, the programs in turn; each run on the file net of the median of its runs on an empty file"
printf 'start-up taken off (medians): lmconv %.3f s, vim %.3f s, iconv %.3f s\n' \
  "${startup[lmconv]}" "${startup[vim]}" "${startup[iconv]}"
for p in "${programs[@]}"; do
  printf '%-7s net %6.3f s median, %6.3f s best\n' "$p" "$(median "${net_runs[$p]}")" \
    "$(least "${net_runs[$p]}")"
done
printf 'lmconv / vim   = %.2f (median of the rounds'"'"' ratios; least %.2f, most %.2f)\n' \
  "$(median "$vim_ratios")" "$(least "$vim_ratios")" "$(most "$vim_ratios")"
printf 'lmconv / iconv = %.2f (median of the rounds'"'"' ratios; least %.2f, most %.2f)\n' \
  "$(median "$iconv_ratios")" "$(least "$iconv_ratios")" "$(most "$iconv_ratios")"
printf 'of the median net times: lmconv / vim = %.2f, lmconv / iconv = %.2f\n' \
  "$(echo "$(median "${net_runs[lmconv]}") / $(median "${net_runs[vim]}")" | bc -l)" \
  "$(echo "$(median "${net_runs[lmconv]}") / $(median "${net_runs[iconv]}")" | bc -l)"
printf 'of the best net times: lmconv / vim = %.2f, lmconv / iconv = %.2f\n' \
  "$(echo "$(least "${net_runs[lmconv]}") / $(least "${net_runs[vim]}")" | bc -l)" \
  "$(echo "$(least "${net_runs[lmconv]}") / $(least "${net_runs[iconv]}")" | bc -l)"
cmp -s "$file" "$work/peers-out.lmconv" && cmp -s "$file" "$work/peers-out.vim" ||
  {
    echo "the outputs DIFFER from the input"
    exit 1
  }
echo "lmconv's and vim's outputs are the input byte for byte"
rm -f "$work"/peers-out.* "$work"/peers-empty*
