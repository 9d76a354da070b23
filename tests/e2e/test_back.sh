#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Next and Back from the keyboard under Xvfb: a glider drawn with real
# clicks, four Space presses move it on, four Backspace presses give back
# the first picture of the field exactly.
# Usage: test_back.sh <path of jorlife>
set -euo pipefail

source "$(dirname "$0")/../support/e2e.sh"

start_with_glider
xdotool mousemove 1023 767

# The field's top-left 30 x 20 cells.
field_of() { /usr/bin/convert "$1" -crop "300x200+$ox+$oy" +repage "$2"; }
differ() { [ "$(/usr/bin/compare -metric AE "$1" "$2" null: 2>&1 || true)" != "0" ]; }
field_now() { shot now.png; field_of now.png now-field.png; }
moved_on() { field_now; differ first-field.png now-field.png; }
back_to_first() { field_now; ! differ first-field.png now-field.png; }

# Four presses of a key on the main window, one after another: the program
# takes them in order, so the picture that follows the last one is the one
# a check waits for.
press_four() {
  for _ in 1 2 3 4; do xdotool key --window "$win" "$1"; done
}

shot first.png
field_of first.png first-field.png
xdotool windowfocus --sync "$win"

press_four space
await 10 moved_on || fail "four Space presses did not change the field"

press_four BackSpace
await 10 back_to_first || fail "four Backspace presses did not give back the first picture"

close_app
echo "PASS"
