#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Options > View > Control buttons and Status bar, each run twice, give back
# the window exactly as it was, pixel for pixel: at the
# screen's size and at a client size of 534 x 374, without a window manager
# and under openbox.
# Usage: test_view_toggles.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

# A 60-byte Life.Ini with a client size of 534 x 374 and otherwise the defaults.
write_ini() {
    {
        printf '\x0cJOR Life INI\x00\x00\x00'
        printf '\xff\x00\x00\x00\x00\x00\x00\x00\x00\x80\x00\x00'
        printf '\x00\x00\x03\x00\x00'
        printf '\x00\x00\x01\x01\x00\x00\x00\x00\x00'
        printf '\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00'
        printf '\x16\x02\x76\x01'      # 534, 374
        printf '\x0a\x02\x01\x00'
    } >"$work/Life.Ini"
}

# The window with its frame, the pointer kept off it.
window_shot() {  # file
    xdotool mousemove 1023 767
    frame_geometry "$win"
    import -window root -crop "${FW}x$FH+$FX+$FY" +repage "$1"
}
# How many pixels of the window differ from the picture, into $differ.
same_as() {  # file
    window_shot "$work/now.png"
    differ=$(/usr/bin/compare -metric AE "$1" "$work/now.png" null: 2>&1 || true)
    [ "$differ" = 0 ]
}
# Takes the window until two looks in a row agree.
unchanged() { same_as "$1" || { cp "$work/now.png" "$1"; return 1; }; }
steady_shot() {  # file
    window_shot "$1"
    await 10 unchanged "$1" || fail "the window keeps changing"
}

# The frame's place and size once it has stayed so for a tenth of a second:
# a toggle resizes the window, and a window manager answers a little later.
settled() { local was="$FX $FY $FW $FH"; sleep 0.1; frame_geometry "$win"; [ "$was" = "$FX $FY $FW $FH" ]; }

# Options > View, then the n-th item (1 status bar, 2 control buttons).
toggle() {
    if [ "$1" = 2 ]; then menu alt+o v -- Down Return; else menu alt+o v -- Return; fi
    frame_geometry "$win"
    await 5 settled || fail "the window keeps moving after a toggle"
}

check_toggles() {  # what
    local before="$work/before.png" run
    start_app
    steady_shot "$before"
    for run in "2 2" "1 1" "2 1 1 2"; do
        for item in $run; do toggle "$item"; done
        await 10 same_as "$before" || {
            cp "$work/now.png" "/tmp/view_toggles_after.png"
            fail "$1, toggles $run: $differ pixels differ from before (/tmp/view_toggles_after.png)"
        }
    done
    echo "$1: ok"
    close_app
}

rm -f "$work/Life.Ini"
check_toggles "screen size, no window manager"
write_ini
check_toggles "534 x 374, no window manager"
start_wm
rm -f "$work/Life.Ini"
check_toggles "screen size, openbox"
write_ini
check_toggles "534 x 374, openbox"
echo "view toggles e2e: ok"
