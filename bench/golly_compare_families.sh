#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Generations per second of jorlife-run's multi-state field against bgolly's
# Generations and Larger than Life algorithms on the same bounded plane:
# Golly's :P910,515 is the region jorlife-run computes for a field of
# 898 x 503 visible cells (4 cells of margin before it, 8 after), filled
# with the same 30% soup. Start-up is taken out by timing each program for 0
# and for N generations; the figures are CPU seconds (user + system), as the
# machine is shared and its wall clock says more about the others' load.
# Usage: bench/golly_compare_families.sh BUILD_DIR
set -euo pipefail
BUILD=${1:-build}
RUN="$BUILD/jorlife-run"
BGOLLY=$(command -v bgolly || true)
[ -n "$BGOLLY" ] || BGOLLY=/usr/games/bgolly
if [ ! -x "$RUN" ] || [ ! -x "$BGOLLY" ]; then
  echo "golly_compare_families: needs $RUN and bgolly; skipped"
  exit 0
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
COLS=898 ROWS=503

# A 30% soup of live cells (state 1) over COLS x ROWS, as RLE with the rule.
soup() { # rule
  awk -v C="$COLS" -v R="$ROWS" -v RULE="$1" 'BEGIN { srand(7)
    printf "x = %d, y = %d, rule = %s\n", C, R, RULE
    line = ""
    for (r = 0; r < R; r++) {
      run = 0; last = ""
      for (c = 0; c < C; c++) { t = (rand() < 0.3) ? "o" : "b"
        if (t == last) run++; else { if (run) line = line (run > 1 ? run : "") last; last = t; run = 1 } }
      if (last == "o") line = line (run > 1 ? run : "") last
      line = line (r + 1 < R ? "$" : "!")
      if (length(line) > 60) { print line; line = "" } }
    print line }'
}

# CPU seconds of a command line, with N replaced by the generation count.
cpu() { # n command-line
  /usr/bin/time -f "%U %S" bash -c "${2//@N@/$1} >/dev/null" 2>&1 | tail -1 | awk '{ print $1 + $2 }'
}

# Generations per second over n generations, start-up taken out.
rate() { # n command-line
  local t0 t1
  t0=$(cpu 0 "$2")
  t1=$(cpu "$1" "$2")
  awk -v n="$1" -v a="$t0" -v b="$t1" 'BEGIN { d = b - a; if (d <= 0.005) d = 0.005; printf "%.0f\n", n / d }'
}

printf '%-34s %-16s %8s %8s %12s %12s %8s\n' workload algorithm "G gens" "our gens" "bgolly/s" "jorlife-run/s" ratio
workload() { # name algorithm rule golly-generations our-generations
  local name=$1 g o
  ALGO=$2 RULE=$3
  soup "$RULE:P$((COLS + 12)),$((ROWS + 12))" >"$TMP/golly.rle"
  soup "$RULE" >"$TMP/ours.rle"
  g=$(rate "$4" "'$BGOLLY' -a '$ALGO' -q -q -m @N@ '$TMP/golly.rle'")
  o=$(rate "$5" "'$RUN' --size ${COLS}x${ROWS} --rule '$RULE' --in '$TMP/ours.rle' --generations @N@")
  awk -v name="$name" -v a="$ALGO" -v gn="$4" -v on="$5" -v g="$g" -v o="$o" 'BEGIN {
    printf "%-34s %-16s %8d %8d %12d %12d %7.1fx\n", name, a, gn, on, g, o, o / g }'
}

# bgolly's Generations algorithm (HashLife's nodes) takes about 50 ms a
# generation on this soup: 100 of its generations say its rate.
workload "Brian's Brain /2/3" Generations "/2/3" 100 1000
workload "Star Wars 345/2/4" Generations "345/2/4" 100 1000
workload "Bosco R5,C0,M1,S34..58,B34..45,NM" "Larger than Life" "R5,C0,M1,S34..58,B34..45,NM" 1000 1000
workload "R100 R100,C0,M1,S12100..,B0..12099" "Larger than Life" "R100,C0,M1,S12100..40401,B0..12099,NM" 1000 1000
