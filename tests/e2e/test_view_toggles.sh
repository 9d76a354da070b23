#!/bin/bash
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
    sleep 0.5
    frame_geometry "$win"
    import -window root "$work/root.png"
    /usr/bin/convert "$work/root.png" -crop "${FW}x$FH+$FX+$FY" +repage "$1"
}

# Options > View, then the n-th item (1 status bar, 2 control buttons).
toggle() {
    xdotool windowfocus --sync "$win"
    xdotool key --window "$win" alt+o
    sleep 0.4
    xdotool key v
    sleep 0.4
    if [ "$1" = 2 ]; then xdotool key Down; fi
    xdotool key Return
    sleep 0.8
}

check_toggles() {  # what
    local before="$work/before.png" after="$work/after.png" run differ
    start_app
    sleep 1
    window_shot "$before"
    for run in "2 2" "1 1" "2 1 1 2"; do
        for item in $run; do toggle "$item"; done
        window_shot "$after"
        differ=$(/usr/bin/compare -metric AE "$before" "$after" null: 2>&1 || true)
        [ "$differ" = 0 ] || {
            cp "$after" "/tmp/view_toggles_after.png"
            fail "$1, toggles $run: $differ pixels differ from before (/tmp/view_toggles_after.png)"
        }
    done
    echo "$1: ok"
    xdotool windowfocus --sync "$win"
    xdotool key --window "$win" alt+f
    sleep 0.5
    xdotool key e
    await_exit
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
