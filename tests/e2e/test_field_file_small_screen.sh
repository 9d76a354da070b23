#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A field file written without a window manager in a window wider than
# this screen, opened on an 800 x 600 screen under one, whose frame makes
# the stored window's field a column narrower here: the field keeps the
# writer's columns, so that no cell moves. The cells are read back with
# Copy as RLE.
# Usage: test_field_file_small_screen.sh /path/to/jorlife
set -euo pipefail

export E2E_SCREEN=800x600
source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
cd "$work"
command -v xclip >/dev/null || fail "xclip is not installed"

start_wm
start_app
# The frame openbox puts round the window, and the menu bar's height: what
# the program takes off a stored window size to find its field.
read -r fl fr ft fb <<<"$(xprop -id "$win" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ',')"
eval "$(xdotool getwindowgeometry --shell "$win")"
menubar=$((top - Y))
close_app

# A window 2000 pixels wide with the status bar and the buttons at cell size
# 10, without a frame: its field is cols x rows cells, a column more than
# the same window gives here. Live cells in the corners of its first three
# rows and one in the middle, where a field of another width puts them
# elsewhere.
width=2000 height=560
cols=$(((width - 100) / 10))
rows=$(((height - menubar - 15) / 10))
[ "$(((width - fl - fr - 100) / 10))" -lt "$cols" ] || skip "the window manager's frame leaves the field as wide"
python3 - "$cols" "$rows" "$width" "$height" <<'PY'
import struct, sys
cols, rows, width, height = map(int, sys.argv[1:])
plane = bytearray(((cols + 16) * (rows + 16)) // 8 + 1)
for r, c in [(0, 0), (0, cols - 1), (1, cols // 2), (2, 0), (2, cols - 1)]:
    i = (r + 7) * (cols + 16) + c + 1
    plane[i // 8] |= 1 << (i % 8)
with open("wide.lif", "wb") as f:
    f.write(struct.pack("<BBHHBB", 15, 100, height, width, 10, 1) + plane)
PY

start_app "$work/jorlife" "$work/wide.lif"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$((X + WIDTH))" -le 800 ] || fail "the window reaches past the screen: $WIDTH wide at $X"
xdotool windowfocus --sync "$win"
xdotool key --window "$win" ctrl+c
rle_has() { timeout 10 xclip -o -selection clipboard 2>/dev/null >"$work/copied.rle" && grep -q "^x = " "$work/copied.rle"; }
await 10 rle_has || fail "Copy as RLE put nothing on the clipboard"
header=$(grep '^x = ' copied.rle)
cells=$(grep -v '^[#x]' copied.rle | tr -d '\n')
# The box is the file's field across, three rows high, with its five cells.
[[ "$header" == "x = $cols, y = 3,"* ]] || fail "cells moved: the copy is '$header' for a field of $cols columns"
want="o$((cols - 2))bo\$$((cols / 2))bo\$o$((cols - 2))bo!"
[ "$cells" = "$want" ] || fail "cells moved: '$cells', wanted '$want'"
close_app
echo "PASS: a field of $cols x $rows cells from a 2000-pixel window keeps every cell on 800 x 600"
