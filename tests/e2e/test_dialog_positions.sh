#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Under openbox every showing of a dialog is centred on the screen, frame
# included, the second and third as the first (a window manager's frame once
# known must not be added twice); the help window, left where it was, comes
# back at the same place.
# Usage: test_dialog_positions.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

centred() {  # window
    frame_geometry "$1"
    [ "$FX,$FY" = "$(((1024 - FW) / 2)),$(((768 - FH) / 2))" ]
}
frame_at() { frame_geometry "$1"; [ "$FX,$FY" = "$2" ]; }

# Opens a dialog through the menu keys three times, closing it each time with
# the given key, and checks that each showing is centred.
check_dialog() {  # title close-key menu-keys...
    local title=$1 close=$2 d i
    shift 2
    for i in 1 2 3; do
        menu "$@"
        d=$(await_window "^$title\$") || fail "$title: no dialog (showing $i)"
        # The window manager frames and places the window a little after it
        # shows: wait for the centre, then make sure it stays there.
        await 5 centred "$d" ||
            fail "$title, showing $i: frame ${FW}x$FH at $FX,$FY, not centred at $(((1024 - FW) / 2)),$(((768 - FH) / 2))"
        sleep 0.5
        centred "$d" || fail "$title, showing $i: moved off the centre to $FX,$FY"
        echo "$title, showing $i: frame ${FW}x$FH at $FX,$FY"
        xdotool windowfocus --sync "$d"
        xdotool key "$close"
        await_gone "$d" || fail "$title stayed open"
    done
}

start_wm
write_size_ini 534 374
start_app
check_dialog 'Field options' Escape alt+o f
check_dialog 'The neighbourhood' Escape alt+o r
check_dialog 'Rule as text' Escape alt+o x
check_dialog 'Universe' Escape alt+o u
check_dialog 'About\.\.\.' Return alt+h a

# The help window is centred when first opened and afterwards stays where
# it was left.
menu alt+h h
h=$(await_window '^JOR Life Help$') || fail "no help window"
await 5 centred "$h" || fail "help window, first opened: frame at $FX,$FY, not centred"
first="$FX,$FY"
for i in 2 3; do
    xdotool windowfocus --sync "$h"
    xdotool key Escape
    await_gone "$h" || fail "the help window stayed open"
    menu alt+h h
    h=$(await_window '^JOR Life Help$') || fail "no help window (showing $i)"
    await 5 frame_at "$h" "$first" || fail "help window, showing $i: frame at $FX,$FY, was at $first"
    sleep 0.5
    frame_at "$h" "$first" || fail "help window, showing $i: moved to $FX,$FY from $first"
done
xdotool windowfocus --sync "$h"
xdotool key Escape
await_gone "$h" || fail "the help window stayed open"
close_app
echo "dialog positions e2e: ok"
