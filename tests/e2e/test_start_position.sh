#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the main window opens: with a Life.Ini whose client size
# (534 x 374) is smaller than the 1024 x 768 screen, its frame is centred on
# the screen, without a window manager and under openbox; without a Life.Ini
# it fills the screen's width from the top-left corner.
# Usage: test_start_position.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

expect_centred() {  # what
    # A window manager tells the frame a little after mapping, and the
    # window is centred again then: wait for that, up to five seconds.
    local ex ey
    for _ in $(seq 1 25); do
        frame_geometry "$win"
        ex=$(((1024 - FW) / 2)) ey=$(((768 - FH) / 2))
        [ "$FX" = "$ex" ] && [ "$FY" = "$ey" ] && break
        sleep 0.2
    done
    [ "$FX" = "$ex" ] && [ "$FY" = "$ey" ] ||
        fail "$1: frame ${FW}x$FH at $FX,$FY, wanted centred at $ex,$ey"
    echo "$1: frame ${FW}x$FH at $FX,$FY"
}

write_size_ini 534 374
start_app
expect_centred "534 x 374, no window manager"
[ "$FW" = 534 ] || fail "outer width $FW, wanted 534"
close_app

start_wm
write_size_ini 534 374
start_app
expect_centred "534 x 374, openbox"
[ "$FW" = 536 ] || fail "outer width $FW under openbox, wanted 534 and the frame's 2"
close_app

rm -f "$work/Life.Ini"
start_app
full_width() { frame_geometry "$win"; [ "$FX,$FY,$FW,$FH" = "0,0,1024,743" ]; }
await 5 full_width || fail "no Life.Ini, openbox: frame ${FW}x$FH at $FX,$FY, wanted 1024x743 at 0,0"
close_app
echo "start position e2e: ok"
