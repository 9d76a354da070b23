#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pattern info opens beside the main window where the screen has room, and
# over a full-screen main window where it hides none of the controls (menus,
# control strip, status bar); under openbox it stays above the main window
# after Field options has rebuilt it, and Ctrl+I and F6 bring it forward.
# Without a window manager and under openbox.
# Usage: test_pattern_info_place.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

open_info() {
    xdotool windowfocus --sync "$win"
    xdotool key --window "$win" ctrl+i
    info=$(await_window '^Pattern info$') || fail "Ctrl+I opened no Pattern info"
}
close_info() {
    xdotool windowfocus --sync "$info"
    xdotool key Escape
    await_gone "$info" || fail "Pattern info stayed open"
}
# The main window's client area (menu bar included) into CX, CY, CW, CH,
# and the field's top row on the screen into $top (the first green row below
# the menu bar, looked for with Pattern info closed).
client_geometry() {
    local info
    info=$(xwininfo -id "$win")
    CX=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
    CY=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
    CW=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
    CH=$(awk '/^ *Height:/ {print $NF}' <<<"$info")
}
field_top() {
    client_geometry
    import -window root "$work/screen.png"
    top=$(border_row $((CX + 3)) "$CY")
    [ -n "$top" ]
}
clear_of_controls() {
    frame_geometry "$info"
    client_geometry
    [ $((FX + FW)) -le $((CX + CW - 100)) ] && [ "$FY" -ge "$top" ] && [ $((FY + FH)) -le $((CY + CH - 15)) ]
}
beside_main() {
    frame_geometry "$win"; local mx=$FX mw=$FW
    frame_geometry "$info"
    [ "$FX" -ge $((mx + mw)) ] || [ $((FX + FW)) -le "$mx" ]
}
# Whether Pattern info stands above the main window in the window manager's
# stacking order.
above_main() {
    local order
    order=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
    local i=0 mi=-1 ii=-1 w
    for w in $order; do
        [ $((w)) = $((win)) ] && mi=$i
        [ $((w)) = $((info)) ] && ii=$i
        i=$((i + 1))
    done
    [ "$ii" -gt "$mi" ] && [ "$mi" -ge 0 ]
}

check_places() {  # what
    rm -f "$work/Life.Ini"
    start_app
    await 5 field_top || fail "$1: no field border below the menu bar"
    open_info
    await 5 clear_of_controls ||
        fail "$1, full screen: Pattern info ${FW}x$FH at $FX,$FY covers a control (client ${CW}x$CH at $CX,$CY, field top $top)"
    echo "$1, full screen: Pattern info ${FW}x$FH at $FX,$FY"
    close_info
    close_app

    # A small window moved to the screen's left edge leaves room on its right.
    write_size_ini 534 374
    start_app
    xdotool windowmove "$win" 0 0
    frame_at_left() { frame_geometry "$win"; [ "$FX" -le 0 ]; }
    await 5 frame_at_left || true
    open_info
    await 5 beside_main || fail "$1, small window: Pattern info at $FX,$FY is not beside the main window"
    echo "$1, small window: Pattern info ${FW}x$FH at $FX,$FY"
    close_info
    close_app
}

check_places "no window manager"
start_wm
check_places "openbox"

# Field options rebuilds the main window: Pattern info stays above it, and
# Ctrl+I and F6 bring it forward.
start_app
open_info
set_cell_size 8
await 5 above_main || fail "after Field options Pattern info is below the main window: $(xprop -root _NET_CLIENT_LIST_STACKING) main $win info $info"
xdotool windowactivate --sync "$win" 2>/dev/null || true
xdotool key --window "$win" F6
await 5 above_main || fail "F6 left Pattern info below the main window"
xdotool key --window "$win" ctrl+i
await 5 above_main || fail "Ctrl+I left Pattern info below the main window"
close_info
close_app
echo "pattern info place e2e: ok"
