#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The step of a rule with Hensel's letters (StepHensel, from core_bench)
# against bgolly's QuickLife on the same bounded field: a 910 x 515 field,
# whose computed region Golly's grid (922 x 527) is, as a fresh 50% soup and
# after 2,000 generations, under B2-a/S12. bgolly's start-up is taken out by
# timing it for 0 and for N generations (wall clock); core_bench times the
# step alone (CPU time, which a loaded machine does not inflate).
# Usage: bench/golly_compare_hensel.sh BUILD_DIR
set -euo pipefail
BUILD=${1:-build}
BENCH="$BUILD/core_bench"
BGOLLY=$(command -v bgolly || true)
[ -n "$BGOLLY" ] || BGOLLY=/usr/games/bgolly
if [ ! -x "$BENCH" ] || [ ! -x "$BGOLLY" ]; then
  echo "golly_compare_hensel: needs $BENCH and bgolly; skipped"
  exit 0
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT
RULE="B2-a/S12"
W=922 H=527

# A 50% soup over the visible field (rows and columns 4 in from the grid's
# top-left), as RLE whose header is the grid.
awk -v W=$W -v H=$H -v RULE="$RULE" 'BEGIN { srand(42)
  printf "x = %d, y = %d, rule = %s:P%d,%d\n", W, H, RULE, W, H
  line = ""
  for (y = 0; y < H; y++) {
    for (x = 0; x < W; x++) {
      live = (y >= 4 && y < H - 8 && x >= 4 && x < W - 8 && rand() < 0.5)
      line = line (live ? "o" : "b")
      if (length(line) >= 70) { print line; line = "" } }
    line = line (y + 1 < H ? "$" : "!") }
  print line }' > "$TMP/fresh.rle"
"$BGOLLY" -a QuickLife -q -q -m 2000 -o "$TMP/settled.rle" "$TMP/fresh.rle" >/dev/null 2>&1
# The output carries no grid; put it back so that the pattern is centred as before.
sed -i "s|rule = [^ ]*|rule = $RULE:P$W,$H|" "$TMP/settled.rle"

now() { local t=$EPOCHREALTIME; echo "${t/[.,]/}"; }
# Microseconds a generation: median of 3 pairs of (N generations) - (0).
per_gen() { # file n
  local i t0 t1 t2
  for i in 1 2 3; do
    t0=$(now); "$BGOLLY" -a QuickLife -q -q -m 0 "$1" >/dev/null 2>&1
    t1=$(now); "$BGOLLY" -a QuickLife -q -q -m "$2" "$1" >/dev/null 2>&1
    t2=$(now)
    echo $(( ((t2 - t1) - (t1 - t0)) / $2 ))
  done | sort -n | sed -n 2p
}
fresh=$(per_gen "$TMP/fresh.rle" 300)
settled=$(per_gen "$TMP/settled.rle" 3000)

"$BENCH" --benchmark_filter='StepHenselSoup/B2-a/S12' --benchmark_format=csv 2>/dev/null |
  awk -F, -v F="$fresh" -v S="$settled" '
    /fresh/   { ours = $4 + 0; printf "fresh soup:   StepHensel %8.1f us/gen (cpu)  QuickLife %8d us/gen  ratio %.1f\n", ours, F, F / ours }
    /settled/ { ours = $4 + 0; printf "settled soup: StepHensel %8.1f us/gen (cpu)  QuickLife %8d us/gen  ratio %.1f\n", ours, S, S / ours }'
