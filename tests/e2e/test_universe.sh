#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A pattern of about 600 x 600 cells named on the command line of a 1024 x 768
# screen fits no field of the window: the program offers a universe, and
# after Yes the pattern is in it whole. Saved as RLE it has bgolly's cell
# count; after going to generation 101 the saved RLE has the population
# bgolly gives after 100 generations.
# Usage: test_universe.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
cd "$work"

pattern=/usr/share/golly/Patterns/Life/Miscellaneous/infinity-hotel0.rle
command -v bgolly >/dev/null || skip "bgolly is not installed"
[ -f "$pattern" ] || skip "Golly's pattern collection is not installed"
cp "$pattern" hotel.rle

# Live cells of an RLE file, counted from its runs.
rle_cells() {
    awk '/^#/ || /^x *=/ { next }
         { for (i = 1; i <= length($0); i++) {
               c = substr($0, i, 1)
               if (c ~ /[0-9]/) { n = n c; continue }
               k = (n == "" ? 1 : n + 0); n = ""
               if (c == "!") { print total + 0; done = 1; exit }
               if (c ~ /[A-Za-z]/ && c != "b") total += k } }
         END { if (!done) print total + 0 }' "$1"
}
# bgolly's population after n generations of a file.
golly_population() {
    bgolly -m "$2" -o "$work/golly-out.rle" "$1" 2>&1 | awk -F': ' -v n="$2" '$1 == n { gsub(",", "", $2); print $2 }'
}

# Saves the field through File > Save... as the RLE file named.
save_rle() {
    local d
    xdotool windowfocus --sync "$win"
    xdotool key --window "$win" alt+f
    await_menus 1
    xdotool key s
    d=$(await_window '^Save') || fail "no Save dialog"
    xdotool windowfocus --sync "$d"
    xdotool type --delay 20 "$work/$1"
    xdotool key Return
    await_gone "$d" || fail "the Save dialog stayed"
    await 10 test -s "$work/$1" || fail "$1 was not written"
}

start_app ./jorlife hotel.rle
box=$(await_window '^JOR Life$') || fail "no question about a universe"
xdotool windowfocus --sync "$box"
xdotool key y
await_gone "$box" || fail "the question stayed"

save_rle opened.rle
head -3 opened.rle | grep -q '^x = .*rule = B3/S23:P[0-9]*,[0-9]*$' || fail "no universe in the saved RLE: $(head -3 opened.rle)"
grep -q '^#CXRLE Pos=' opened.rle || fail "no position in the saved RLE"
want=$(golly_population hotel.rle 0)
got=$(rle_cells opened.rle)
[ "$got" = "$want" ] || fail "saved $got cells, bgolly reads $want"
# Golly reads the saved universe, and finds the same cells.
[ "$(golly_population opened.rle 0)" = "$want" ] || fail "bgolly reads $(golly_population opened.rle 0) cells of the saved universe"

# Game > Custom...: generation 101.
xdotool windowfocus --sync "$win"
menu alt+g u Return   # " C&ustom..." shares u with " P&ut standart config...": chosen, then taken
d=$(await_window '^Choose generation to show') || fail "no go-to dialog"
xdotool windowfocus --sync "$d"
xdotool key ctrl+a
xdotool type 101
xdotool key Return
await_gone "$d" || fail "the go-to dialog stayed"

save_rle at101.rle
want=$(golly_population hotel.rle 100)
got=$(rle_cells at101.rle)
[ "$got" = "$want" ] || fail "generation 101 saved with $got cells, bgolly gives $want after 100"
close_app
echo "universe e2e: ok"
