#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a 1024 x 768 X screen: its window appears with the
# right title and outer size, the field is drawn with its border, grid and
# background colours, and the Exit button ends the program.
# Usage: test_main_window.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
start_app
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 1024 ] && [ "$HEIGHT" = 743 ] || fail "outer size ${WIDTH}x${HEIGHT}, wanted 1024x743"
[ "$X" = 0 ] && [ "$Y" = 0 ] || fail "window at $X,$Y, wanted the top-left corner"

# start_app has left its screenshot, taken with the pointer off the field,
# in $work/screen.png.

expect() {  # x y colour what
    local got
    got=$(px "$1" "$2")
    [ "$got" = "$3" ] || fail "$4 at ($1, $2) is $got, wanted $3"
}

# The field's top border is the first green row below the menu bar.
top=$(border_row $((X + 5)) "$Y")
[ -n "$top" ] || fail "no field border below the menu bar"
left=$X

# Client 1024 wide: 92 columns of 10 pixels, right border at x = 920.
expect "$left" $((top + 5)) "#008000" "left border"
expect $((left + 920)) $((top + 5)) "#008000" "right border"
expect $((left + 5)) $((top + 5)) "#000000" "background"
expect $((left + 10)) $((top + 5)) "#008000" "vertical grid line"
expect $((left + 5)) $((top + 10)) "#008000" "horizontal grid line"
expect $((left + 915)) $((top + 345)) "#000000" "background far inside"
face=$(px $((left + 925)) $((top + 5)))
[ "$face" != "#000000" ] && [ "$face" != "#008000" ] || fail "no button-face surround right of the field"
# The bottom border: the client is 743 less the menu bar high; 15 pixels of
# status bar below the field.
client_height=$((Y + HEIGHT - top))
rows=$(((client_height - 15) / 10))
expect $((left + 5)) $((top + rows * 10)) "#008000" "bottom border"
expect $((left + 5)) $((top + rows * 10 + 1)) "$face" "surround below the field"

# Exit button: 89 x 41 at client (CW - 90, 208).
xdotool mousemove $((left + 1024 - 45)) $((top + 228)) click 1
await_exit
echo "main window e2e: ok"
