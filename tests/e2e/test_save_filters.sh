#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# File > Save through the real file dialog: the type chosen in "Files of
# type" decides the format of a name whose ending is none of the list's
# ("n10.txt" as RLE, "my.pattern" as plaintext), whatever the dialog hands
# back for the chosen filter; a name ending in one of the list's endings
# takes that format, whichever type is chosen.
# Usage: test_save_filters.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
cd "$work"

printf 'x = 3, y = 3\nbo$2bo$3o!\n' >glider.rle
start_app ./jorlife glider.rle

# Saves through File > Save..., the type "downs" entries below the first,
# under the name given.
save_as() {  # downs name
    local d i
    xdotool windowfocus --sync "$win"
    xdotool key --window "$win" alt+f
    await_menus 1
    xdotool key s
    d=$(await_window '^Save') || fail "no Save dialog"
    xdotool windowfocus --sync "$d"
    # From the name to "Files of type", down its list, back to the name.
    xdotool key Tab
    for ((i = 0; i < $1; i++)); do xdotool key Down; done
    xdotool key alt+n
    xdotool type --delay 20 "$work/$2"
    xdotool key Return
    await_gone "$d" || fail "the Save dialog stayed"
    await 10 test -s "$work/$2" || fail "$2 was not written"
}

while read -r downs name first; do
    save_as "$downs" "$name"
    got=$(head -c "${#first}" "$name")
    [ "$got" = "$first" ] || fail "$name saved with type $downs begins '$(head -c 40 "$name" | od -An -c | head -2)', wanted '$first'"
done <<'LIST'
1 n10.txt x = 3, y = 3, rule = B3/S23
2 my.pattern !Name: my
2 ends.rle x = 3, y = 3, rule = B3/S23
1 plain.cells !Name: plain
LIST
# The field file's own type: its 8-byte header and the whole plane.
save_as 0 field.dat
[ "$(od -An -tx1 -N2 field.dat | tr -d ' ')" = 0f64 ] || fail "field.dat is no field file: $(od -An -tx1 -N8 field.dat)"
close_app
echo "save filters e2e: ok"
