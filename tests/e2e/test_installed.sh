#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program installed into a scratch prefix, run with a scratch HOME: it
# finds its help files in PREFIX/share/games/jorlife, writes Life.Ini to the user's
# configuration folder and Temp.Sav to the user's data folder, and nothing
# into PREFIX/games.
# Usage: test_installed.sh /path/to/jorlife (in its build folder)
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
prefix="$work/prefix"
cmake --install "$(dirname "$binary")" --prefix "$prefix" >/dev/null || fail "cmake --install failed"

start_app "$prefix/games/jorlife"
# Help contents: a loaded file selects its first topic in the list.
menu alt+h h
help_win=$(await_window '^JOR Life Help$') || fail "no help window"
eval "$(xdotool getwindowgeometry --shell "$help_win")"
await_px $((X + 150)) $((Y + 33)) "#308DC8" || fail "the help window shows no topic: help files not found"
xdotool windowclose "$help_win"
await_gone "$help_win" || fail "the help window did not close"

# A live cell, so that Copy field is there to choose.
find_field
xdotool mousemove $((left + 55)) $((top + 55)) click 1
game_menu c   # "&Copy field"
close_app

config="$HOME/.config/JOR Life"
data="$HOME/.local/share/JOR Life"
[ "$(stat -c %s "$config/Life.Ini" 2>/dev/null)" = 60 ] || fail "no 60-byte Life.Ini in $config"
[ -s "$data/Temp.Sav" ] || fail "no Temp.Sav in $data"
[ ! -e "$config/Temp.Sav" ] && [ ! -e "$data/Life.Ini" ] || fail "a file in the other user folder"
[ "$(ls -A "$prefix/games" | tr '\n' ' ')" = "jorlife jorlife-run " ] \
    || fail "PREFIX/games holds $(ls -A "$prefix/games" | tr '\n' ' ')"
echo "installed e2e: ok"
