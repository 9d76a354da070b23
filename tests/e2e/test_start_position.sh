#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Where the main window opens: with a Life.Ini whose client size
# (534 x 374) is smaller than the 1024 x 768 screen, its frame is centred on
# the screen, without a window manager and under openbox; without a Life.Ini
# it fills the screen's width from the top-left corner. Under openbox the
# frame stands centred from the moment the window is seen, not placed by
# the client area first and moved once the frame is known; so do the
# dialogs on their first showing.
# Usage: test_start_position.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

# Every place the window system gave the outermost window of window $2 (its
# frame under a window manager, the window itself without one) from its
# mapping on, the place it was mapped at first: "x y width height" a line,
# read from the root window's structure events, so that a frame mapped
# off-centre and moved afterwards is seen however quickly it moved.
top_places() {  # window
    local top
    top=$(xwininfo -tree -id "$1" | awk '/Parent window id/ {print $4}')
    [ "$top" = "$(xwininfo -root | awk '/Window id/ {print $4}')" ] && top=$(printf '0x%x' "$1")
    awk -v top="window $top," '
        /^[A-Za-z]/ { type = $1 }
        index($0, top) && match($0, /\(-?[0-9]+,-?[0-9]+\), width [0-9]+, height [0-9]+/) {
            place = substr($0, RSTART, RLENGTH)
            gsub(/[(),]|width |height /, " ", place)
            if (mapped) print place; else last = place
        }
        type == "MapNotify" && index($0, top) && !mapped { mapped = 1; print last }
    ' "$work/structure.log"
}

# Window $2 stands where it should, frame included, and has stood so at
# every place it was given, from its mapping on. $3: "centred" on the
# screen, or "X Y W H" for a frame W x H at X, Y.
expect_placed_throughout() {  # what window where
    local x y w h n=0
    # Anything still to come comes within this time (the program's own
    # corrections come within 1.2 seconds of the showing).
    sleep 1.5
    placed_right() {  # x y w h
        if [ "$where" = centred ]; then
            [ "$1,$2" = "$(((1024 - $3) / 2)),$(((768 - $4) / 2))" ]
        else
            [ "$*" = "$where" ]
        fi
    }
    local where=$3
    frame_geometry "$2"
    placed_right "$FX" "$FY" "$FW" "$FH" || fail "$1: frame ${FW}x$FH at $FX,$FY, wanted $where"
    while read -r x y w h; do
        [ "$w" -gt 1 ] || continue  # a frame before its size is given
        n=$((n + 1))
        placed_right "$x" "$y" "$w" "$h" ||
            fail "$1: placed ${w}x$h at $x,$y before it stood at $FX,$FY (${FW}x$FH)"
    done < <(top_places "$2")
    [ "$n" -gt 0 ] || fail "$1: no place of its frame seen"
    echo "$1: frame ${FW}x$FH at $FX,$FY, so at all $n places"
}

# Watches the root window's structure events from now on: waits until the
# watch reports a mark set on the root window.
watch_structure() {
    if [ -n "$xev_pid" ]; then kill "$xev_pid" 2>/dev/null || true; fi
    : >"$work/structure.log"
    stdbuf -oL xev -root -event substructure -event property >"$work/structure.log" 2>&1 &
    xev_pid=$!
    marked() {
        xprop -root -f _JORLIFE_WATCH 8s -set _JORLIFE_WATCH x
        grep -q PropertyNotify "$work/structure.log"
    }
    await 5 marked || fail "the structure watch did not start"
}
xev_pid=
trap 'if [ -n "$xev_pid" ]; then kill "$xev_pid" 2>/dev/null || true; fi; e2e_cleanup' EXIT

# Starts the program and checks where its window stands and has stood.
start_placed() {  # what where
    watch_structure
    "$work/jorlife" >"$work/app.log" 2>&1 &
    app_pid=$!
    win=$(await_window '^JOR Life 3\.6$') || fail "main window did not appear"
    expect_placed_throughout "$1" "$win" "$2"
    xdotool windowfocus --sync "$win"
    find_field
}


# Opens a dialog for the first time through a menu command and checks that
# it stands and has stood centred; closes it with Escape.
dialog_centred() {  # title menu-keys...
    local title=$1 d
    shift
    watch_structure
    menu "$@"
    d=$(await_window "^$title\$") || fail "$title: did not open"
    expect_placed_throughout "$title, first showing" "$d" centred
    xdotool windowfocus --sync "$d"
    xdotool key Escape
    await_gone "$d" || fail "$title: did not close with Escape"
    xdotool windowfocus --sync "$win"
}

write_size_ini 534 374
start_placed "534 x 374, no window manager" centred
[ "$FW" = 534 ] || fail "outer width $FW, wanted 534"
close_app

start_wm
write_size_ini 534 374
start_placed "534 x 374, openbox" centred
[ "$FW" = 536 ] || fail "outer width $FW under openbox, wanted 534 and the frame's 2"
dialog_centred "The neighbourhood" alt+o r
dialog_centred "Field options" alt+o f
close_app

rm -f "$work/Life.Ini"
start_placed "no Life.Ini, openbox" "0 0 1024 743"
close_app
echo "start position e2e: ok"
