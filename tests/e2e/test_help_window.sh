#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The help window lies on the 1024 x 768 screen, frame included: without a
# window manager and under openbox, when first opened (centred) and when
# opened again after the user had dragged it half off the screen.
# Usage: test_help_window.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

# Whether the window's frame lies on the screen; with "centred", also
# whether it is in the middle of it.
placed() {  # window [centred]
    frame_geometry "$1"
    [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le 1024 ] && [ $((FY + FH)) -le 768 ] || return 1
    [ $# = 1 ] || [ "$FX,$FY" = "$(((1024 - FW) / 2)),$(((768 - FH) / 2))" ]
}
# The window manager may frame and place the window a little after it shows.
on_screen() {  # window what [centred]
    await 5 placed "$1" ${3:-} ||
        fail "$2: help window's frame ${FW}x$FH at $FX,$FY runs past the screen${3:+ or is not centred}"
    echo "$2: frame ${FW}x$FH at $FX,$FY"
}
moved_from() { frame_geometry "$1"; [ "$FX,$FY" != "$2" ]; }

help_contents() { menu alt+h h; }

check_help() {  # what
    help_contents
    h=$(await_window '^JOR Life Help$') ||
        fail "$1: no help window"
    on_screen "$h" "$1, first opened" centred
    xdotool windowmove "$h" 600 500
    await 5 moved_from "$h" "$FX,$FY" || fail "$1: the help window did not move"
    help_contents
    on_screen "$h" "$1, opened again after a move"
}

start_app
check_help "no window manager"
close_app

start_wm
start_app
check_help "openbox"
close_app
echo "help window e2e: ok"
