#!/bin/bash
# A marking rectangle survives the repaints the X server asks for: drawn with
# the mouse over live cells, it stays on the screen after the File menu and
# the popup menu have opened and closed over it, and Edit > Delete then
# empties it.
# Usage: test_marking.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
start_app
shot() { xdotool mousemove 1023 767; sleep 0.4; import -window root "$work/screen.png"; }

# The field's top-left border pixel: the first green pixel below the menu bar.
shot
eval "$(xdotool getwindowgeometry --shell "$win")"
left=$X top=
for y in $(seq "$Y" $((Y + 60))); do
    if [ "$(px $((X + 5)) "$y")" = "#008000" ]; then top=$y; break; fi
done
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
xdotool key --window "$win" alt+e
sleep 0.4
xdotool key m
sleep 0.3
x1=$((left + 23)) y1=$((top + 23)) x2=$((left + 66)) y2=$((top + 56))
xdotool mousemove "$x1" "$y1" mousedown 1
sleep 0.1
xdotool mousemove $((x1 + 20)) $((y1 + 15))
sleep 0.1
xdotool mousemove "$x2" "$y2"
sleep 0.1
xdotool mouseup 1
sleep 0.3

# The outline inverts the field's pixels: its corner on the black background
# of cell (2, 2) turns white.
outline_shown() {
    shot
    [ "$(px "$x1" "$y1")" = "#FFFFFF" ] || fail "$1: no marking rectangle at ($x1, $y1), pixel $(px "$x1" "$y1")"
}
outline_shown "after the drag"

# The File menu drops down over the rectangle and closes again.
xdotool key --window "$win" alt+f
sleep 0.5
xdotool key Escape
sleep 0.2
xdotool key Escape
sleep 0.3
outline_shown "after the File menu closed"

# The popup menu, opened with a right click on the field, closes again.
xdotool mousemove "$(cx 8)" "$(cy 8)" click 3
sleep 0.5
xdotool key Escape
sleep 0.3
outline_shown "after the popup menu closed"

# Edit > Delete empties the rectangle and takes it away.
xdotool key --window "$win" alt+e
sleep 0.4
xdotool key d
sleep 0.4
shot
for cell in "3 3" "4 3" "5 4"; do
    set -- $cell
    [ "$(px "$(cx "$1")" "$(cy "$2")")" = "#000000" ] || fail "cell ($1, $2) not deleted"
done
[ "$(px "$(cx 12)" "$(cy 12)")" = "#FF0000" ] || fail "cell (12, 12) outside the rectangle was deleted"
[ "$(px "$x1" "$y1")" = "#000000" ] || fail "the rectangle stayed after Delete"

xdotool key --window "$win" alt+f
sleep 0.4
xdotool key e
await_exit
echo "marking e2e: ok"
