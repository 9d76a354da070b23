#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under openbox, a change of the cell size alone through Field options
# rebuilds the main window hidden: it comes back centred on the screen with
# its frame, not with its client area at the corner and the title bar off
# the screen; a window as large as the screen keeps its frame at the corner.
# Usage: test_field_options_position.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

# The frame at the given place, waited for: the window manager gives the
# frame back a little after mapping.
expect_frame_at() {  # what x y
    for _ in $(seq 1 25); do
        frame_geometry "$win"
        [ "$FX,$FY" = "$2,$3" ] && return 0
        sleep 0.2
    done
    fail "$1: frame ${FW}x$FH at $FX,$FY, wanted at $2,$3"
}

start_wm
write_size_ini 534 374
start_app
for cell in 8 12; do
    set_cell_size "$cell"
    frame_geometry "$win"
    expect_frame_at "534 x 374, cell size $cell" $(((1024 - FW) / 2)) $(((768 - FH) / 2))
done
close_app

rm -f "$work/Life.Ini"
start_app
set_cell_size 8
expect_frame_at "full width, cell size 8" 0 0
close_app
echo "field options position e2e: ok"
