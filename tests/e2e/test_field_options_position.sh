#!/bin/bash
# Under openbox, a change of the cell size alone through Field options
# rebuilds the main window hidden: it comes back where it opened, its frame
# and title bar on the screen, not with its client area at the corner.
# Usage: test_field_options_position.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

start_wm
start_app
frame_geometry "$win"
start="${FW}x$FH at $FX,$FY"
[ "$FX,$FY" = "0,0" ] || fail "opened with the frame $start, wanted at 0,0"
for cell in 8 12; do
    set_cell_size "$cell"
    # The window manager gives the frame back a little after mapping.
    for _ in $(seq 1 25); do
        frame_geometry "$win"
        [ "$FX,$FY" = "0,0" ] && break
        sleep 0.2
    done
    [ "$FX,$FY" = "0,0" ] || fail "cell size $cell: frame ${FW}x$FH at $FX,$FY, wanted $start"
done
close_app
echo "field options position e2e: ok"
