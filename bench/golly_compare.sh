#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Generations per second of jorlife-run against Golly's QuickLife (bgolly) on
# the same bounded fields: Golly's grid is our computed region, the visible
# field plus 4 cells above and left and 8 below and right. Start-up is taken
# out by timing each program for 0 and for N generations.
# The ratio is jorlife-run's generations per second over QuickLife's.
# Usage: bench/golly_compare.sh BUILD_DIR
set -euo pipefail
BUILD=${1:-build}
RUN="$BUILD/jorlife-run"
BGOLLY=$(command -v bgolly || true)
[ -n "$BGOLLY" ] || BGOLLY=/usr/games/bgolly
if [ ! -x "$RUN" ] || [ ! -x "$BGOLLY" ]; then
  echo "golly_compare: needs $RUN and bgolly; skipped"
  exit 0
fi
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

# Cells "row col" of a random soup over the visible field.
soup() { # cols rows percent seed
  awk -v C="$1" -v R="$2" -v P="$3" -v S="$4" 'BEGIN { srand(S);
    for (r = 0; r < R; r++) for (c = 0; c < C; c++) if (rand() * 100 < P) print r, c }'
}

# A few gliders near the top-left corner, heading down and right, and a
# blinker on the right.
gliders() { # cols rows
  awk -v C="$1" -v R="$2" 'BEGIN {
    n = 0; for (g = 0; g < 5; g++) { r = g * 7; c = g * 11;
      print r, c + 1; print r + 1, c + 2; print r + 2, c; print r + 2, c + 1; print r + 2, c + 2 }
    print int(R / 2), C - 20; print int(R / 2), C - 19; print int(R / 2), C - 18 }'
}

# Live cells of the computed region of a .lif, "row col".
lif_cells() { # file cols rows
  od -An -v -tu1 -j8 "$1" | awk -v C="$2" -v R="$3" '
    { for (i = 1; i <= NF; i++) b[n++] = $i }
    END { W = C + 16
      for (r = -4; r <= R + 7; r++) for (c = -4; c <= C + 7; c++) {
        k = (r + 7) * W + c + 1; byte = int(k / 8); bit = k % 8
        if (int(b[byte] / 2 ^ bit) % 2) print r, c } }'
}

# An RLE of the cells moved by (off, off), with the given header size and rule.
rle() { # width height offset rule
  awk -v W="$1" -v H="$2" -v O="$3" -v RULE="$4" '
    { live[$1 + O, $2 + O] = 1 }
    END {
      line = ""; printf "x = %d, y = %d%s\n", W, H, (RULE == "" ? "" : ", rule = " RULE)
      for (y = 0; y < H; y++) {
        x = 0
        while (x < W) { v = ((y, x) in live); run = 0
          while (x < W && ((y, x) in live) == v) { x++; run++ }
          if (v || x < W) line = line (run > 1 ? run : "") (v ? "o" : "b") }
        line = line (y + 1 < H ? "$" : "!")
        if (length(line) > 70) { print line; line = "" } }
      print line }'
}

# Microseconds, without starting a process.
now() { local t=$EPOCHREALTIME; echo "${t/[.,]/}"; }

# Median over `reps` pairs of runs of (run for n generations) - (run for 0),
# in microseconds: pairing and the median keep load spikes on this shared
# machine out of the difference.
difference() { # reps n command... (the command takes the generation count last)
  local reps=$1 n=$2; shift 2
  local i t0 t1 t2
  for ((i = 0; i < reps; i++)); do
    t0=$(now); "$@" 0 >/dev/null
    t1=$(now); "$@" "$n" >/dev/null
    t2=$(now)
    echo $(( (t2 - t1) - (t1 - t0) ))
  done | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
}

# Generations per second of a program over n generations: more pairs of
# runs (or, on a settled field, longer runs) until the difference is large
# against start-up. Prints "rate generations".
rate() { # n grow cmd...
  local n=$1 grow=$2; shift 2
  local reps=5 d
  while :; do
    d=$(difference "$reps" "$n" "$@")
    if [ "$grow" = 1 ]; then
      if [ "$d" -ge 100000 ] || [ "$n" -ge 100000000 ]; then break; fi
      n=$((n * 4))
    else
      if [ "$d" -ge 20000 ] || [ "$reps" -ge 135 ]; then break; fi
      reps=$((reps * 3))
    fi
  done
  awk -v n="$n" -v d="$d" 'BEGIN { if (d <= 0) d = 1; printf "%.0f %d\n", n / (d / 1e6), n }'
}

ours() { "$RUN" --size "$SIZE" $WRAP --in "$OURS" --generations "$1"; }
golly() { "$BGOLLY" -a QuickLife -q -q -m "$1" "$TMP/golly.rle"; }

# WRAP=--wrap runs both on a torus of the field's own size (Golly's :T).
WRAP=
workload() { # name cols rows cellsfile N|auto [lif]
  local name=$1 cols=$2 rows=$3 cells=$4 n=$5 lif=${6:-}
  local w=$((cols + 12)) h=$((rows + 12)) grow=0
  SIZE="${cols}x${rows}"
  if [ -n "$WRAP" ]; then
    rle "$cols" "$rows" 0 "B3/S23:T$cols,$rows" <"$cells" >"$TMP/golly.rle"
  else
    rle "$w" "$h" 4 "B3/S23:P$w,$h" <"$cells" >"$TMP/golly.rle"
  fi
  OURS="$TMP/ours.rle"
  if [ -n "$lif" ]; then OURS=$lif; else rle "$cols" "$rows" 0 "" <"$cells" >"$OURS"; fi
  if [ "$n" = auto ]; then
    # A settled field: any stretch of generations is like any other, so both
    # programs run as long as it takes to measure them.
    n=1000
    grow=1
  fi
  local line ran o g
  read -r g gn < <(rate "$n" "$grow" golly)
  read -r o on < <(rate "$n" "$grow" ours)
  line=$(ours "$on")
  ran=$(( $(sed -E 's/generation=([0-9]+).*/\1/' <<<"$line") - 1 ))
  awk -v name="$name" -v gn="$gn" -v on="$on" -v ran="$ran" -v o="$o" -v g="$g" 'BEGIN {
    if (ran < on) { o = o * ran / on; note = sprintf("  (jorlife-run ended after %d)", ran) }
    printf "%-26s %10d %10d %14.0f %14.0f %8.1fx%s\n", name, gn, on, g, o, o / g, note }'
}

printf '%-26s %10s %10s %14s %14s %9s\n' workload "QL gens" "our gens" "QuickLife/s" "jorlife-run/s" ratio

for size in 182x103 910x515; do
  cols=${size%x*}; rows=${size#*x}
  for pct in 50 25; do
    soup "$cols" "$rows" "$pct" 7 >"$TMP/soup.cells"
    # Fresh: the soup's first 1,000 generations, the busiest a field gets.
    workload "$size soup $pct% fresh" "$cols" "$rows" "$TMP/soup.cells" 1000
    # Settled: the same soup after 50,000 generations of jorlife-run.
    rle "$cols" "$rows" 0 "" <"$TMP/soup.cells" >"$TMP/start.rle"
    "$RUN" --size "$size" --in "$TMP/start.rle" --generations 50000 --out "$TMP/settled.lif" >/dev/null
    lif_cells "$TMP/settled.lif" "$cols" "$rows" >"$TMP/settled.cells"
    workload "$size soup $pct% settled" "$cols" "$rows" "$TMP/settled.cells" auto "$TMP/settled.lif"
  done
  # A few gliders, and a blinker that keeps the field from ever being static
  # (which would end jorlife-run's run) once they have gone.
  gliders "$cols" "$rows" >"$TMP/gliders.cells"
  workload "$size gliders" "$cols" "$rows" "$TMP/gliders.cells" auto
done

# The same soups on a torus of the field's size.
WRAP=--wrap
for size in 910x515 1820x1030; do
  cols=${size%x*}; rows=${size#*x}
  soup "$cols" "$rows" 50 7 >"$TMP/soup.cells"
  workload "$size torus soup 50% fresh" "$cols" "$rows" "$TMP/soup.cells" 1000
done
WRAP=
