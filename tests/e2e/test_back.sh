#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Next and Back from the keyboard under Xvfb: a glider drawn with real
# clicks, four Space presses move it on, four Backspace presses give back
# the first picture of the field exactly.
# Usage: test_back.sh <path of jorlife>
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
cd "$work"

start_app

find_field_origin

click_cells 11 10  12 11  10 12  11 12  12 12
xdotool mousemove 1023 767
sleep 0.3

# The field's top-left 30 x 20 cells.
field_of() { /usr/bin/convert "$1" -crop "300x200+$ox+$oy" +repage "$2"; }
differ() { [ "$(/usr/bin/compare -metric AE "$1" "$2" null: 2>&1 || true)" != "0" ]; }

# Presses a key four times on the main window, then takes the field as $2.
press_four() {
  for i in 1 2 3 4; do
    xdotool key --window "$win" "$1"
    sleep 0.3
  done
  shot "$2.png"
  field_of "$2.png" "$2-field.png"
}

shot first.png
field_of first.png first-field.png
xdotool windowfocus --sync "$win"

press_four space moved
differ first-field.png moved-field.png || fail "four Space presses did not change the field"

press_four BackSpace back
differ first-field.png back-field.png && fail "four Backspace presses did not give back the first picture"

close_app
echo "PASS"
