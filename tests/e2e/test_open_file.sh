#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The command line: --help, --version and a wrong line answer without a display; a pattern
# named on it is on the field when the window comes up; a file that cannot be
# opened gets Open's message box, and the program goes on with an empty field.
# Usage: test_open_file.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
cd "$work"

out=$(env -u DISPLAY ./jorlife --help) || fail "--help failed"
grep -q '^usage: jorlife ' <<<"$out" || fail "--help printed: $out"
out=$(env -u DISPLAY ./jorlife --version) || fail "--version failed"
[ "$out" = "jorlife 3.6" ] || fail "--version printed: $out"
# A wrong line is answered the same with a display and without, and Qt's own
# options, with their values, are no error.
for display in "$DISPLAY" ""; do
    for line in "--no-such-option" "-style fusion --no-such-option" "a.lif b.lif"; do
        status=0
        # shellcheck disable=SC2086
        env DISPLAY="$display" ./jorlife $line 2>"$work/err.txt" || status=$?
        [ "$status" = 2 ] || fail "'jorlife $line' (DISPLAY='$display') ended with status $status, wanted 2"
        grep -q "no-such-option\|one file" "$work/err.txt" \
            || fail "'jorlife $line' (DISPLAY='$display') printed: $(cat "$work/err.txt")"
    done
done

# The red pixels of the last screenshot inside the field, as "count WxH+X+Y"
# of their bounding box.
red_cells() {
    /usr/bin/convert "$work/screen.png" -crop "920x600+$left+$top" +repage \
        -fill black +opaque '#FF0000' -fill white -opaque '#FF0000' \
        -format '%[fx:round(mean*w*h)] %@\n' info: 2>/dev/null
}

# A glider, named relative to the current folder, lands in the middle of the
# field: 5 cells of 9 x 9 pixels in a box of 3 x 3 cells.
printf '#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n' >glider.rle
start_app ./jorlife glider.rle
glider_shown() { find_field; read -r count box < <(red_cells); [ "$count" = 405 ]; }
await 10 glider_shown || fail "$count red pixels on the field, wanted the 5 cells of a glider"
[ "${box%%+*}" = 29x29 ] || fail "red cells span $box, wanted the 29x29 box of a glider"
close_app

# A missing file: the message box, then the window with an empty field.
start_app ./jorlife missing.lif
box_win=$(await_window '^JOR Life$') || fail "no message box about the missing file"
xdotool windowfocus --sync "$box_win"
xdotool key Return
await_gone "$box_win" || fail "the message box stayed"
find_field
read -r count box < <(red_cells)
[ "$count" = 0 ] || fail "$count red pixels on the field after a missing file"
close_app
echo "open file e2e: ok"
