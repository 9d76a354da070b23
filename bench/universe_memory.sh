#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The whole jorlife-run process on large universes, plain and wrapped: its
# peak resident memory and elapsed time (/usr/bin/time), for a field set up
# and left (0 generations, an R-pentomino in the middle), and for a field
# whose every tile lives (vertical blinkers every 4 rows and 64 columns, so
# that both of the step's buffers are written all over) for 20 generations.
# Usage: bench/universe_memory.sh BUILD_DIR
set -euo pipefail
BUILD=${1:-build}
RUN="$BUILD/jorlife-run"
TIME=/usr/bin/time
if [ ! -x "$RUN" ] || [ ! -x "$TIME" ]; then
  echo "universe_memory: needs $RUN and /usr/bin/time; skipped"
  exit 0
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

printf 'x = 3, y = 3\nb2o$2o$bo!\n' >"$TMP/rpent.rle"

blinkers() { # cols rows
  awk -v C="$1" -v R="$2" 'BEGIN {
    row = ""; for (c = 0; c + 64 < C; c += 64) row = row "o63b"; row = row "o"
    printf "x = %d, y = %d\n", C, R
    n = int((R - 3) / 4) + 1
    for (k = 0; k < n; k++) printf "%s$%s$%s%s", row, row, row, (k + 1 < n ? "2$" : "!\n") }'
}

# "MB seconds" of one run (MB of 2^20 bytes).
measure() { # args...
  "$TIME" -f "%M %e" -o "$TMP/time.txt" "$RUN" "$@" >/dev/null
  awk '{ printf "%.1f %s\n", $1 / 1024, $2 }' "$TMP/time.txt"
}

printf '%-40s %10s %9s\n' workload "peak MB" seconds
for size in 7280x4080 16384x16384; do
  cols=${size%x*}; rows=${size#*x}
  blinkers "$cols" "$rows" >"$TMP/blinkers.rle"
  for wrap in "" --wrap; do
    name="$size${wrap:+ torus}"
    read -r mb s < <(measure --size "$size" $wrap --in "$TMP/rpent.rle" --at "$((cols / 2))x$((rows / 2))" --generations 0)
    printf '%-40s %10s %9s\n' "$name set up" "$mb" "$s"
    read -r mb s < <(measure --size "$size" $wrap --in "$TMP/blinkers.rle" --generations 20)
    printf '%-40s %10s %9s\n' "$name every tile, 20 gens" "$mb" "$s"
  done
done
