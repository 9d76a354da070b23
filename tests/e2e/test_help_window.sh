#!/bin/bash
# The help window lies on the 1024 x 768 screen, frame included: without a
# window manager and under openbox, when first opened (centred) and when
# opened again after the user had dragged it half off the screen.
# Usage: test_help_window.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

on_screen() {  # window what
    sleep 1
    frame_geometry "$1"
    [ "$FX" -ge 0 ] && [ "$FY" -ge 0 ] && [ $((FX + FW)) -le 1024 ] && [ $((FY + FH)) -le 768 ] ||
        fail "$2: help window's frame ${FW}x$FH at $FX,$FY runs past the screen"
    echo "$2: frame ${FW}x$FH at $FX,$FY"
}

help_contents() {
    xdotool windowfocus --sync "$win"
    xdotool key --window "$win" alt+h
    sleep 0.5
    xdotool key h
}

check_help() {  # what
    help_contents
    h=$(await_window '^JOR Life Help$') ||
        fail "$1: no help window"
    on_screen "$h" "$1, first opened"
    local ex=$(((1024 - FW) / 2)) ey=$(((768 - FH) / 2))
    [ "$FX,$FY" = "$ex,$ey" ] || fail "$1: help window at $FX,$FY, wanted centred at $ex,$ey"
    xdotool windowmove "$h" 600 500
    sleep 0.8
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
