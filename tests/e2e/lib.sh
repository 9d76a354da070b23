# The shared opening of the end-to-end checks, sourced by each test_*.sh with
# the program's path as its first argument:
#   source "$(dirname "$0")/lib.sh"; e2e_begin "$0" "$@"
# It re-runs the script under Xvfb on a 1024 x 768 screen, then copies the
# program and its help files into a folder of their own, because the program
# keeps Life.Ini and Temp.Sav beside itself. Afterwards $work is that folder,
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
        exec env JORLIFE_E2E_INNER=1 xvfb-run -a -n $((100 + RANDOM % 800)) \
            -s "-screen 0 1024x768x24" bash "$script" "$@"
    fi
    binary=$(readlink -f "$1")
    work=$(mktemp -d)
    app_pid=
    wm_pid=
    trap e2e_cleanup EXIT
    cp "$binary" "$work/jorlife"
    cp "$(dirname "$binary")"/Life_*.hlp "$work/" 2>/dev/null || true
}

e2e_cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
    if [ -n "$wm_pid" ] && kill -0 "$wm_pid" 2>/dev/null; then kill "$wm_pid"; fi
    rm -rf "$work"
}

# Starts openbox on the X screen and waits until it manages windows.
start_wm() {
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh)"
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    for _ in $(seq 1 50); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
            sleep 0.5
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

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to 30 seconds for a visible window whose name matches the pattern
# and prints its id. (A single "xdotool search --sync" gives up with an X
# error when a window it looks at goes away meanwhile, as a window manager's
# windows can.)
await_window() {
    local id
    for _ in $(seq 1 150); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}

# Starts the copied program and waits for its main window, whose id goes to $win.
start_app() {
    "$work/jorlife" >"$work/app.log" 2>&1 &
    app_pid=$!
    win=$(await_window '^JOR Life 3\.6$') || fail "main window did not appear"
    # Without a window manager nothing gets the focus by itself.
    xdotool windowfocus --sync "$win"
    sleep 1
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

# Colour of one pixel of the last screenshot, $work/screen.png, as #RRGGBB.
px() {
    /usr/bin/convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- \
        | tail -1 | grep -o '#[0-9A-F]\{6\}' | head -1
}
