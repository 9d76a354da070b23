#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A marking rectangle survives the repaints the X server asks for: drawn with
# the mouse over live cells, it stays on the screen after the File menu and
# the popup menu have opened and closed over it, and Edit > Delete then
# empties it.
# Usage: test_marking.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
start_app
shot() { xdotool mousemove 1023 767; import -window root "$work/screen.png"; }

# The field's top-left border pixel: the first green pixel below the menu bar.
shot
eval "$(xdotool getwindowgeometry --shell "$win")"
left=$X top=$(border_row $((X + 5)) "$Y")
[ -n "$top" ] || fail "no field border below the menu bar"

# Cell (col, row) at pitch 10: its square is col*10+1 .. col*10+9.
cx() { echo $((left + $1 * 10 + 5)); }
cy() { echo $((top + $1 * 10 + 5)); }
for cell in "3 3" "4 3" "5 4" "12 12"; do
    set -- $cell
    xdotool mousemove "$(cx "$1")" "$(cy "$2")" click 1
    sleep 0.1
done

# Edit > Marking mode, then a rectangle from inside cell (2, 2) to inside
# cell (6, 5): it covers the first three cells, not the fourth.
menu alt+e m
x1=$((left + 23)) y1=$((top + 23)) x2=$((left + 66)) y2=$((top + 56))
xdotool mousemove "$x1" "$y1" mousedown 1
sleep 0.1
xdotool mousemove $((x1 + 20)) $((y1 + 15))
sleep 0.1
xdotool mousemove "$x2" "$y2"
sleep 0.1
xdotool mouseup 1

# The outline inverts the field's pixels: its corner on the black background
# of cell (2, 2) turns white.
white_corner() { shot; [ "$(px "$x1" "$y1")" = "#FFFFFF" ]; }
outline_shown() {
    await 10 white_corner || fail "$1: no marking rectangle at ($x1, $y1), pixel $(px "$x1" "$y1")"
}
outline_shown "after the drag"

# The File menu drops down over the rectangle and closes again.
xdotool key --window "$win" alt+f
await_menus 1
xdotool key Escape
await_menus 0
xdotool key Escape
outline_shown "after the File menu closed"

# The popup menu, opened with a right click on the field, closes again.
xdotool mousemove "$(cx 8)" "$(cy 8)" click 3
await_menus 1
xdotool key Escape
await_menus 0
outline_shown "after the popup menu closed"

# Edit > Delete empties the rectangle and takes it away.
menu alt+e d
deleted() {  # the first cell still alive goes to $alive
    shot
    for alive in "3 3" "4 3" "5 4"; do
        set -- $alive
        [ "$(px "$(cx "$1")" "$(cy "$2")")" = "#000000" ] || return 1
    done
}
await 10 deleted || fail "cell ($alive) not deleted"
[ "$(px "$(cx 12)" "$(cy 12)")" = "#FF0000" ] || fail "cell (12, 12) outside the rectangle was deleted"
[ "$(px "$x1" "$y1")" = "#000000" ] || fail "the rectangle stayed after Delete"

close_app
echo "marking e2e: ok"
