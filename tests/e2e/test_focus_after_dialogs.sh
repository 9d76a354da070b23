#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a window manager nothing gives the keyboard back to the main window
# when a dialog or message box closes: the program does, so that its keys work
# at once, without a click; under openbox as well.
# Usage: test_focus_after_dialogs.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Opens a window through the menu keys, closes it with the given key, and
# checks that the main window has the keyboard again: F1 sent to whatever has
# the focus opens the help.
check_focus_back() {  # title close-key menu-keys...
    local title=$1 close=$2 d h
    shift 2
    menu "$@"
    d=$(await_window "^$title\$") || fail "$title: no window"
    await 5 focused "$d" || xdotool windowfocus --sync "$d"
    xdotool key "$close"
    await_gone "$d" || fail "$title stayed open"
    await 5 focused "$win" || fail "after $title the focus is on $(xdotool getwindowfocus), not on the main window $win"
    xdotool key F1
    h=$(await_window '^JOR Life Help$') || fail "after $title F1 opened no help"
    xdotool windowfocus --sync "$h"
    xdotool key Escape
    await_gone "$h" || fail "the help window stayed open"
    await 5 focused "$win" || fail "after the help window the focus is not on the main window"
    echo "$title: the main window has the keyboard again"
}

check_all() {
    start_app
    check_focus_back 'Field options' Escape alt+o f
    check_focus_back 'The neighbourhood' Escape alt+o r
    check_focus_back 'About\.\.\.' Return alt+h a
    check_focus_back 'Confirm' Return alt+g p   # no snapshot yet
    close_app
}

check_all
start_wm
check_all
echo "focus after dialogs e2e: ok"
