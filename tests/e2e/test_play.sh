#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Plays the game end to end under Xvfb: draws a blinker with real mouse
# clicks, starts the run from the menu, sees the field change between
# screenshots, stops it and exits.
# Usage: test_play.sh <path of jorlife>
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
cd "$work"

start_app

find_field_origin

click_cell 10 10
click_cell 11 10
click_cell 12 10
blinker_drawn() {
  shot drawn.png
  mapfile -t drawn < <(pixels drawn.png "$(cell 10 10)" "$(cell 11 10)" "$(cell 12 10)" "$(cell 11 9)")
  [ "${drawn[*]}" = "#FF0000 #FF0000 #FF0000 #000000" ]
}
await 10 blinker_drawn || fail "blinker not drawn: ${drawn[*]}"

# Game / Start through the menu's mnemonics.
menu alt+g s
# Medium speed: a generation every 300 ms. Both phases must be seen; the
# looks come at uneven times, so that a look that takes as long as the
# blinker's period on a busy machine does not see one phase only.
horizontal=0 vertical=0
for i in $(seq 1 40); do
  [ "$horizontal" -gt 0 ] && [ "$vertical" -gt 0 ] && break
  sleep "0.$((RANDOM % 3))"
  shot "run$i.png"
  mapfile -t now < <(pixels "run$i.png" "$(cell 10 10)" "$(cell 11 9)")
  case "${now[*]}" in
    "#FF0000 #000000") horizontal=$((horizontal + 1)) ;;
    "#000000 #FF0000") vertical=$((vertical + 1)) ;;
    *) fail "unexpected cells during the run: ${now[*]}" ;;
  esac
done
[ "$horizontal" -gt 0 ] && [ "$vertical" -gt 0 ] ||
  fail "the field did not change during the run ($horizontal horizontal, $vertical vertical)"

# Game / Stop: then the field stays as it is.
menu alt+g t
shot stopped1.png
sleep 0.8   # more than two generations at Medium
shot stopped2.png
[ "$(pixels stopped1.png "$(cell 10 10)" "$(cell 11 9)")" = "$(pixels stopped2.png "$(cell 10 10)" "$(cell 11 9)")" ] ||
  fail "the field still changes after Stop"

# File / Exit.
close_app
[ -f Life.Ini ] || fail "no settings written on exit"
echo "PASS"
