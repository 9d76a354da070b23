#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Border icons under a window manager: the
# five dialogs and the about box ask for a title bar without minimise,
# maximise and close buttons; the main window asks for its own (system
# menu, minimise, close).
# openbox 3.6 draws minimise, maximise and close buttons whatever a window
# asks for (its MWM hint code: "dont let mwm hints kill any buttons"); there
# the buttons must do nothing to a dialog that has no such icon: it stays
# open, keeps its size and stays on the screen with the main window.
# Usage: test_border_icons.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
start_wm
start_app

# _MOTIF_WM_HINTS: flags, functions, decorations. Functions: 0x08 minimise,
# 0x10 maximise, 0x20 close; decorations: 0x20 minimise, 0x40 maximise.
hints() {
    xprop -id "$1" _MOTIF_WM_HINTS | sed -n 's/.*= *//p' | tr -d ','
}
check_hints() {  # window what minimise maximise close (each 0 or 1)
    local flags functions decorations rest
    read -r flags functions decorations rest <<<"$(hints "$1")"
    [ $((flags & 1)) = 1 ] || fail "$2: _MOTIF_WM_HINTS $(hints "$1") names no functions"
    [ $(((functions & 0x08) != 0)) = "$3" ] || fail "$2: minimise function $(((functions & 0x08) != 0)), wanted $3"
    [ $(((functions & 0x10) != 0)) = "$4" ] || fail "$2: maximise function $(((functions & 0x10) != 0)), wanted $4"
    [ $(((functions & 0x20) != 0)) = "$5" ] || fail "$2: close function $(((functions & 0x20) != 0)), wanted $5"
    if [ $((flags & 2)) = 2 ]; then
        [ $((decorations & 0x20)) = $(($3 * 0x20)) ] || fail "$2: minimise decoration $decorations"
        [ $((decorations & 0x40)) = 0 ] || fail "$2: maximise decoration $decorations"
    fi
}

check_hints "$win" "main window" 1 0 1

# openbox's title-bar buttons, right to left: close, maximise, minimise,
# 16 pixels apart, the close button's centre 11 pixels in from the frame's
# right edge and 9 below its top (the default theme).
button() {  # window which
    frame_geometry "$1"
    local right=$((FX + FW - 1)) y=$((FY + 9))
    case $2 in
        close) echo "$((right - 11)) $y" ;;
        maximise) echo "$((right - 27)) $y" ;;
        minimise) echo "$((right - 43)) $y" ;;
    esac
}
click_button() {  # window which
    local at
    at=$(button "$1" "$2")
    xdotool mousemove ${at% *} ${at#* } click 1
}
# A button that must do nothing is given this long to do something.
settle() { sleep 0.5; }
framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '='; }

# Opens a dialog through $2 (a command), checks it and closes it with $4 (keys).
check_dialog() {  # title open-command close-box close-keys
    local title=$1 closeBox=$3 d size
    eval "$2"
    d=$(await_window "^$title\$") ||
        fail "$title: did not open"
    await 10 framed "$d" || fail "$title: no frame from the window manager"
    check_hints "$d" "$title" 0 0 "$closeBox"
    import -window root "$work/$title.png"
    frame_geometry "$d"
    size="${FW}x$FH"

    click_button "$d" minimise
    settle
    viewable "$d" || fail "$title: gone after its minimise button"
    viewable "$win" || fail "$title: the main window gone after the dialog's minimise button"
    click_button "$d" maximise
    settle
    frame_geometry "$d"
    [ "${FW}x$FH" = "$size" ] || fail "$title: ${FW}x$FH after its maximise button, was $size"
    viewable "$d" || fail "$title: gone after its maximise button"

    click_button "$d" close
    if [ "$closeBox" = 1 ]; then
        await_gone "$d" || fail "$title: its close box did not close it"
    else
        settle
        viewable "$d" || fail "$title: closed by the window manager's close button"
        xdotool key alt+F4
        settle
        viewable "$d" || fail "$title: closed by Alt+F4"
        xdotool windowfocus --sync "$d"
        xdotool key $4
        await_gone "$d" || fail "$title: did not close with $4"
    fi
    viewable "$win" || fail "$title: the main window is gone"
    xdotool windowfocus --sync "$win"
    echo "$title: ok"
}

check_dialog "Field options" "menu alt+o f" 0 Return
check_dialog "The neighbourhood" "menu alt+o r" 0 Escape
check_dialog "Standart configurations" "menu alt+g Up Return" 0 Escape
check_dialog "About..." "menu alt+h a" 0 Return

# The go-to-generation dialog needs a live cell; Custom is the fourth button
# of the strip, 89 x 41 at client (CW - 90, 128), below a menu bar of about
# 20 pixels.
info=$(xwininfo -id "$win")
xwin=$(awk '/Absolute upper-left X/ {print $NF}' <<<"$info")
ywin=$(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info")
wwin=$(awk '/^ *Width:/ {print $NF}' <<<"$info")
xdotool mousemove $((xwin + 55)) $((ywin + 60)) click 1
check_dialog "Choose generation to show..." \
    "xdotool mousemove $((xwin + wwin - 45)) $((ywin + 168)) click 1" 0 Escape

close_app
echo "border icons e2e: ok"
