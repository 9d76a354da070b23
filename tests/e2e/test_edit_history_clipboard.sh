#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Undo and the clipboard end to end under Xvfb: cells drawn and cleared come
# back with Ctrl+Z; a marked glider copied with Ctrl+C is read from the
# clipboard by Golly with the same cells; an RLE put on the clipboard by
# another program is pasted with Ctrl+V at the marked corner.
# Usage: test_edit_history_clipboard.sh <path of jorlife>
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
cd "$work"
command -v xclip >/dev/null || fail "xclip is not installed"

start_app
find_field_origin

colours() { local file=$1; shift; local pts=(); for c in "$@"; do pts+=("$(cell ${c/,/ })"); done; pixels "$file" "${pts[@]}" | tr '\n' ' '; }
R=#FF0000 B=#000000
# Takes screenshots into FILE, up to 10 seconds, until the cells show the
# wanted colours; the last colours seen are in $got.
shows() {  # file "colours " cells...
    local file=$1 want=$2; shift 2
    shot "$file"
    got=$(colours "$file" "$@")
    [ "$got" = "$want" ]
}
await_cells() { await 10 shows "$@"; }

# Marks the cells from (col1, row1) to (col2, row2); the marking mode is on.
mark() {
    local a b
    a=$(cell "$1" "$2"); b=$(cell "$3" "$4")
    xdotool mousemove "$(( ${a%,*} - 4 ))" "$(( ${a#*,} - 4 ))" mousedown 1
    xdotool mousemove "$(( ${b%,*} + 4 ))" "$(( ${b#*,} + 4 ))" sleep 0.1 mouseup 1
}

# ---- Draw, Clear, Ctrl+Z.
click_cell 10 10; click_cell 11 10; click_cell 12 10
menu alt+g l   # Game / Clear
await_cells cleared.png "$B $B $B " 10,10 11,10 12,10 || fail "Clear left cells: $got"
xdotool key ctrl+z
await_cells undone.png "$R $R $R $B " 10,10 11,10 12,10 11,9 || fail "Ctrl+Z did not bring the cells back: $got"

# ---- A marked glider to Golly through the clipboard.
for c in "31 20" "32 21" "30 22" "31 22" "32 22"; do click_cell $c; done
menu alt+e m   # Edit / Marking mode
mark 29 19 34 24
xdotool key ctrl+c
clipboard_has() { timeout 10 xclip -o -selection clipboard 2>/dev/null >"$2" && grep -q "$1" "$2"; }
await 10 clipboard_has '^x = ' glider.rle || fail "nothing on the clipboard"
head -1 glider.rle | grep -qx 'x = 3, y = 3, rule = B3/S23' || fail "unexpected RLE: $(cat glider.rle)"
printf 'load %s\ncopy 0 0 2 2\nshowcut\n' "$work/glider.rle" >golly.txt
golly=$(bgolly --exec golly.txt 2>&1)
grep -qi 'warning\|error' <<<"$golly" && fail "bgolly: $golly"
cells=$(grep -E '^[0-9]+ [0-9]+$' <<<"$golly" | sort | tr '\n' ';')
[ "$cells" = "0 2;1 0;1 2;2 1;2 2;" ] || fail "Golly read other cells: $cells"

# ---- An RLE from another program pasted at a marked corner.
printf '#C from the clipboard\nx = 3, y = 2, rule = B3/S23\n3o$o!\n' >paste.rle
xclip -quiet -selection clipboard -i paste.rle >/dev/null 2>&1 &
clip_pid=$!
await 10 clipboard_has 'from the clipboard' offered.rle || fail "xclip offered nothing"
mark 60 40 66 44
xdotool key ctrl+v
await_cells pasted.png "$R $R $R $R $B $B " 60,40 61,40 62,40 60,41 61,41 63,40 ||
    fail "pasted pattern not on the field: $got"
kill "$clip_pid" 2>/dev/null || true
# The glider copied before is still where it was.
[ "$(colours pasted.png 31,20 30,20)" = "$R $B " ] || fail "the paste changed other cells"

close_app
echo "PASS"
