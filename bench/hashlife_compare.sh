#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The unbounded universe against bgolly, whole process, in one run:
#  - jumps, jorlife-run (HashLife) against bgolly -h: Golly's breeder to
#    generations 2^20 and 2^30 and metapixel-galaxy.mc.gz 65,536 generations,
#    the populations both print, the time (median of 3) and the peak memory;
#  - steps of one, jorlife-run --algorithm tiles against bgolly's QuickLife:
#    acorn to generation 5,206 and a 1,000 x 1,000 soup of 50% for 1,000
#    generations, start-up taken out (median of paired runs for N and for 0
#    generations, CPU time of the process so that other load counts less).
# Usage: bench/hashlife_compare.sh BUILD_DIR
set -euo pipefail
BUILD=${1:-build}
RUN="$BUILD/jorlife-run"
BGOLLY=$(command -v bgolly || true)
[ -n "$BGOLLY" ] || BGOLLY=/usr/games/bgolly
PATTERNS=/usr/share/golly/Patterns
if [ ! -x "$RUN" ] || [ ! -x "$BGOLLY" ] || [ ! -d "$PATTERNS" ]; then
  echo "hashlife_compare: needs $RUN, bgolly and Golly's patterns; skipped"
  exit 0
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# "seconds(user+sys) seconds(wall) peak-KB" of a command, its output in $TMP/out.
measure() {
  /usr/bin/time -f "%U %S %e %M" -o "$TMP/time" "$@" >"$TMP/out" 2>/dev/null
  awk '{ printf "%.3f %.3f %d\n", $1 + $2, $3, $4 }' "$TMP/time"
}

median() { sort -n | awk '{ v[NR] = $0 } END { print v[int((NR + 1) / 2)] }'; }

# The population a run printed: jorlife-run's "alive=", bgolly's last "N: P".
population() {
  if grep -q alive= "$TMP/out"; then sed -E 's/.*alive=([0-9]+).*/\1/' "$TMP/out"
  else tail -1 "$TMP/out" | sed -E 's/.*: //; s/,//g'; fi
}

jump() { # name file generations
  local name=$1 file=$2 n=$3 i line our golly ourpop gollypop
  for i in 1 2 3; do measure "$RUN" --in "$file" --generations "$n"; done | sort -n -k2 >"$TMP/ours"
  ourpop=$(population)
  for i in 1 2 3; do measure "$BGOLLY" -h -m "$n" "$file"; done | sort -n -k2 >"$TMP/golly"
  gollypop=$(population)
  our=$(sed -n 2p "$TMP/ours"); golly=$(sed -n 2p "$TMP/golly")
  read -r _ ow om <<<"$our"; read -r _ gw gm <<<"$golly"
  awk -v name="$name" -v op="$ourpop" -v gp="$gollypop" -v ow="$ow" -v gw="$gw" -v om="$om" -v gm="$gm" 'BEGIN {
    printf "%-30s %22s %22s %8.2f %8.2f %6.2fx %7.1f %7.1f %6.2fx%s\n", name, op, gp, ow, gw, ow / gw,
      om / 1024, gm / 1024, om / gm, (op == gp ? "" : "  POPULATIONS DIFFER") }'
}

printf '%-30s %22s %22s %8s %8s %7s %7s %7s %7s\n' "jump (HashLife)" "our population" "bgolly -h" \
  "ours s" "bgolly s" ratio "our MB" "bg MB" ratio
jump "breeder.lif to 2^20" "$PATTERNS/Life/Breeders/breeder.lif" 1048576
jump "breeder.lif to 2^30" "$PATTERNS/Life/Breeders/breeder.lif" 1073741824
jump "metapixel-galaxy 65,536" "$PATTERNS/HashLife/metapixel-galaxy.mc.gz" 65536

# CPU seconds (user and system, bash's own count, in milliseconds) of n
# generations beyond start-up: each count is the sum over 10 runs, for n and
# for 0 generations, and the median of 3 such pairs is kept.
cpu10() { # command...
  local TIMEFORMAT='%3U %3S' i
  { time { for ((i = 0; i < 10; i++)); do "$@" >/dev/null; done; }; } 2>&1 | awk '{ print $1 + $2 }'
}
steps() { # n command... (the generation count comes last)
  local n=$1 i a b; shift
  for ((i = 0; i < 3; i++)); do
    a=$(cpu10 "$@" 0)
    b=$(cpu10 "$@" "$n")
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.4f\n", (b - a) / 10 }'
  done | median
}
ours() { "$RUN" --algorithm tiles --in "$FILE" --generations "$1"; }
quicklife() { "$BGOLLY" -a QuickLife -q -q -m "$1" "$FILE"; }

single() { # name file generations
  local name=$1 n=$3 o g
  FILE=$2
  o=$(steps "$n" ours); g=$(steps "$n" quicklife)
  awk -v name="$name" -v n="$n" -v o="$o" -v g="$g" 'BEGIN {
    if (o <= 0) o = 0.0005; if (g <= 0) g = 0.0005
    printf "%-30s %8d %10.4f %10.4f %12.0f %12.0f %6.2fx\n", name, n, o, g, n / o, n / g, g / o }'
}

awk -v W=1000 -v H=1000 'BEGIN { srand(42); printf "x = %d, y = %d, rule = B3/S23\n", W, H
  for (y = 0; y < H; y++) { line = ""
    for (x = 0; x < W; x++) line = line (rand() < 0.5 ? "o" : "b")
    printf "%s%s\n", line, (y + 1 < H ? "$" : "!") } }' >"$TMP/soup.rle"

echo
printf '%-30s %8s %10s %10s %12s %12s %7s\n' "steps of one" gens "ours s" "QL s" "ours gen/s" "QL gen/s" speed
single "acorn to 5,206" "$PATTERNS/Life/Methuselahs/acorn.lif" 5206
single "1,000 x 1,000 soup 50%" "$TMP/soup.rle" 1000
