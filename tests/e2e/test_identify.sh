#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Pattern info and Identify from the keyboard under Xvfb: a glider drawn with
# real clicks, Ctrl+I opens the info window beside the main window, F6 names
# the glider's speed, and Ctrl+C in the info window hands what it says to
# the clipboard, where the check reads it.
# Usage: test_identify.sh <path of jorlife>
set -euo pipefail

source "$(dirname "$0")/../support/e2e.sh"

start_with_glider

xdotool windowfocus --sync "$win"
xdotool key --window "$win" ctrl+i
info=$(await_window '^Pattern info$') || fail "Ctrl+I opened no pattern info window"
xdotool windowfocus --sync "$win"
xdotool key --window "$win" F6

found=
for _ in $(seq 1 50); do
    xdotool windowfocus --sync "$info"
    xdotool key --window "$info" ctrl+c
    sleep 0.2
    text=$(xclip -o -selection clipboard 2>/dev/null || true)
    if grep -q 'c/4 diagonal' <<<"$text"; then found=1; break; fi
done
[ -n "$found" ] || fail "the info window did not name the glider c/4: $text"
grep -q '^Population: 5$' <<<"$text" || fail "the info window's population is not 5: $text"

xdotool windowfocus --sync "$win"
close_app
echo "PASS"
