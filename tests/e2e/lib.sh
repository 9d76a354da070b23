# SPDX-License-Identifier: GPL-3.0-or-later
# The shared opening of the end-to-end checks, sourced by each test_*.sh with
# the program's path as its first argument:
#   source "$(dirname "$0")/lib.sh"; e2e_begin "$0" "$@"
# It re-runs the script under Xvfb on a 1024 x 768 screen (E2E_SCREEN, as
# "800x600", for another), then copies the
# program and its help files into a folder of their own, because the program
# keeps Life.Ini and Temp.Sav beside itself. HOME is a fresh folder inside it,
# so that the user's configuration and data folders, where the program also
# looks for those files, are the test's own. Afterwards $work is that folder,
# $binary the original program, and a program started with its pid in
# $app_pid is killed on exit, and so is a window manager started with
# start_wm.

e2e_begin() {
    local script=$1; shift
    # The real X server, whatever platform the window tests were told to use.
    unset QT_QPA_PLATFORM
    if [ -z "${JORLIFE_E2E_INNER:-}" ]; then
        # -a alone starts looking for a free display at :99, and two runs that
        # start together (other checkouts' tests) can take the same one.
        # -noreset: the server would otherwise reset whenever its last
        # client leaves, and a program started again at that moment finds
        # no display.
        exec env JORLIFE_E2E_INNER=1 xvfb-run -a -n $((100 + RANDOM % 800)) \
            -s "-screen 0 ${E2E_SCREEN:-1024x768}x24 -noreset" bash "$script" "$@"
    fi
    binary=$(readlink -f "$1")
    work=$(mktemp -d)
    app_pid=
    wm_pid=
    trap e2e_cleanup EXIT
    cp "$binary" "$work/jorlife"
    cp "$(dirname "$binary")"/Life_*.hlp "$work/" 2>/dev/null || true
    export HOME="$work/home"
    mkdir -p "$HOME"
    unset XDG_CONFIG_HOME XDG_DATA_HOME
}

e2e_cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
    if [ -n "$wm_pid" ] && kill -0 "$wm_pid" 2>/dev/null; then kill "$wm_pid"; fi
    rm -rf "$work"
}

# A 60-byte Life.Ini with the given client size and otherwise the defaults.
write_size_ini() {
    local w=$1 h=$2
    byte() { printf "\\x$(printf %02x "$1")"; }
    {
        printf '\x0cJOR Life INI\x00\x00\x00'
        printf '\xff\x00\x00\x00\x00\x00\x00\x00\x00\x80\x00\x00'   # colours
        printf '\x00\x00\x03\x00\x00'                               # view, speed, size choice, rules
        printf '\x00\x00\x01\x01\x00\x00\x00\x00\x00'               # survive with 2, 3
        printf '\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00'           # born with 3; byte 51
        byte $((w & 255)); byte $((w >> 8)); byte $((h & 255)); byte $((h >> 8))
        printf '\x0a\x02\x01\x00'                                   # cell 10, English, grid
    } >"$work/Life.Ini"
    [ "$(stat -c %s "$work/Life.Ini")" = 60 ] || fail "Life.Ini written with $(stat -c %s "$work/Life.Ini") bytes"
}

# Starts openbox on the X screen and waits until it manages windows.
start_wm() {
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 1 50); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            return 0
        fi
        if ! kill -0 "$wm_pid" 2>/dev/null; then break; fi
        sleep 0.1
    done
    cat "$work/openbox.log" >&2
    fail "openbox did not start"
}

# The outer geometry of a window, the window manager's frame included, into
# FX, FY (top-left corner on the screen), FW and FH.
frame_geometry() {
    local info ext l=0 r=0 t=0 b=0
    info=$(xwininfo -id "$1")
    ext=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ',')
    if [ -n "$ext" ]; then read -r l r t b <<<"$ext"; fi
    FX=$(($(awk '/Absolute upper-left X/ {print $NF}' <<<"$info") - l))
    FY=$(($(awk '/Absolute upper-left Y/ {print $NF}' <<<"$info") - t))
    FW=$(($(awk '/^ *Width:/ {print $NF}' <<<"$info") + l + r))
    FH=$(($(awk '/^ *Height:/ {print $NF}' <<<"$info") + t + b))
}

# Whether a window is mapped and viewable.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# Fails the check; what the program printed goes with it.
fail() {
    echo "FAIL: $*" >&2
    if [ -s "${work:-}/app.log" ]; then
        echo "--- the program's output:" >&2
        tail -n 20 "$work/app.log" >&2
    fi
    exit 1
}

# Ends the check as skipped (ctest's SKIP_RETURN_CODE) with the reason.
skip() {
    echo "SKIP: $*"
    exit 77
}

# Runs a command every tenth of a second until it succeeds, for up to the
# given number of seconds; fails when it never did.
await() {  # seconds command...
    local tries=$(($1 * 10)); shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# Waits up to 30 seconds for a visible window whose name matches the pattern
# and prints its id. (A single "xdotool search --sync" gives up with an X
# error when a window it looks at goes away meanwhile, as a window manager's
# windows can.)
await_window() {
    local id
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to 10 seconds for a window to be unmapped or gone.
gone() { ! viewable "$1"; }
await_gone() { await 10 gone "$1"; }

# Whether a window of the program is a dropped-down menu: the menu bar's
# menus, their submenus and popup menus are windows of their own that no
# window manager handles (override-redirect), as are tooltips.
is_menu() {
    xwininfo -id "$1" 2>/dev/null | grep -q 'Override Redirect State: yes' &&
        ! xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -qE 'TOOLTIP|SPLASH'
}
# How many of the program's menus are dropped down.
open_menus() {
    local id n=0
    for id in $(xdotool search --onlyvisible --classname '^jorlife$' 2>/dev/null); do
        if is_menu "$id"; then n=$((n + 1)); fi
    done
    echo "$n"
}
menus_open() { [ "$(open_menus)" = "$1" ]; }
# Waits up to 10 seconds until the given number of menus is dropped down.
await_menus() { await 10 menus_open "$1" || fail "$1 menus expected open, $(open_menus) are"; }

# Drops down a menu of the main window by its mnemonic ("alt+g"), waits for
# it, then sends the other keys in turn; a "--" among them waits for one more
# submenu to drop down. At the end it waits for every menu to close, that is
# for the item to be chosen:
#   menu alt+o v -- Down Return   (Options, View, its second item)
menu() {
    local depth=1 key
    xdotool windowfocus --sync "$win"
    xdotool key --window "$win" "$1"
    # A heavily loaded machine can lose the first key while the window is
    # still taking the focus: one more try, once it has had time to come.
    if ! await 5 menus_open 1; then
        xdotool windowfocus --sync "$win"
        xdotool key --window "$win" "$1"
    fi
    await_menus 1
    shift
    for key in "$@"; do
        if [ "$key" = "--" ]; then
            depth=$((depth + 1))
            await_menus "$depth"
        else
            xdotool key "$key"
        fi
    done
    await_menus 0
}

# Starts the copied program, or the command given, and waits for its main
# window, whose id goes to $win.
start_app() {
    [ $# -gt 0 ] || set -- "$work/jorlife"
    "$@" >"$work/app.log" 2>&1 &
    app_pid=$!
    win=$(await_window '^JOR Life 3\.6$') || fail "main window did not appear"
    # Without a window manager nothing gets the focus by itself.
    xdotool windowfocus --sync "$win"
    # The program takes input once it has drawn its field.
    find_field
}

# Waits for the started program to end, which it must do without an error.
await_exit() {
    for _ in $(seq 1 100); do
        if ! kill -0 "$app_pid" 2>/dev/null; then
            wait "$app_pid" || fail "the program ended with an error"
            app_pid=
            return 0
        fi
        sleep 0.1
    done
    fail "the program did not end"
}

# Ends the program through " &Exit" of the File menu.
close_app() {
    menu alt+f e
    await_exit
}

# Chooses an item of the English Game menu by its underlined letter.
game_menu() { menu alt+g "$1"; }

# Sets the cell pitch through "&Field..." of the Options menu, whose edit
# takes the visible square, one less than the pitch.
set_cell_size() {
    local d
    menu alt+o f
    d=$(await_window '^Field options$') || fail "no Field options dialog"
    xdotool windowfocus --sync "$d"
    xdotool key ctrl+a
    xdotool type $(($1 - 1))
    xdotool key Return
    await_gone "$d" || fail "Field options stayed open"
}

# The first row of the green field border at column x of the last
# screenshot, from y0 down to y0 + 60 ("" if none).
border_row() {  # x y0
    /usr/bin/convert "$work/screen.png" -crop "1x61+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        awk -F'[,: ]+' -v y0="$2" '/#008000/ { print y0 + $2; exit }'
}

# Takes $work/screen.png with the pointer off the field, and finds the
# field's top-left corner on it, ($left, $top): the first green row below
# the menu bar. Waits up to 10 seconds for the field to be drawn.
find_field() {
    xdotool mousemove 1023 767
    local _
    for _ in $(seq 1 50); do
        import -window root "$work/screen.png"
        eval "$(xdotool getwindowgeometry --shell "$win")"
        left=$X
        top=$(border_row $((X + 3)) "$Y")
        [ -n "$top" ] && return 0
        sleep 0.1
    done
    fail "no field border below the menu bar"
}

# Waits up to 10 seconds for a pixel of the screen to take a colour; each
# look leaves its screenshot in $work/screen.png.
await_px() {  # x y colour
    local _
    for _ in $(seq 1 50); do
        import -window root "$work/screen.png"
        [ "$(px "$1" "$2")" = "$3" ] && return 0
        sleep 0.1
    done
    return 1
}

# Colour of one pixel of the last screenshot, $work/screen.png, as #RRGGBB.
px() {
    /usr/bin/convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- \
        | tail -1 | grep -o '#[0-9A-F]\{6\}' | head -1
}

shot() { import -window root "$1"; }

# Colours of the given "x,y" pixels of a screenshot, one "#RRGGBB" per point.
pixels() {
    local file=$1; shift
    local fmt=""
    for p in "$@"; do fmt+="%[hex:p{$p}] "; done
    /usr/bin/convert "$file" -format "$fmt" info: | tr ' ' '\n' | sed '/^$/d; s/^/#/; s/^##/#/' | cut -c1-7
}

# The field's top-left border pixel, the first grid-green pixel of the
# window's area scanning down and then right, into $ox and $oy.
find_field_origin() {
    shot "$work/origin.png"
    local origin
    /usr/bin/convert "$work/origin.png" -crop 60x120+0+0 txt:- >"$work/origin.txt"
    origin=$(awk -F'[,: ]+' '/#008000/ { print $1, $2; exit }' "$work/origin.txt")
    [ -n "$origin" ] || fail "field border not found"
    read -r ox oy <<<"$origin"
    echo "field origin $ox,$oy"
}

# The middle of cell (col, row) at pitch 10 as "x,y": its square is
# col*10+1 .. col*10+9.
cell() { echo "$((ox + $1 * 10 + 5)),$((oy + $2 * 10 + 5))"; }
click_cell() {
    local p; p=$(cell "$1" "$2")
    xdotool mousemove "${p%,*}" "${p#*,}" click 1
    sleep 0.1
}

# Clicks the cells given as pairs of column and row, as click_cell does.
click_cells() {
    while [ $# -ge 2 ]; do
        click_cell "$1" "$2"
        shift 2
    done
}
