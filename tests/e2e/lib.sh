# The shared opening of the end-to-end checks, sourced by each test_*.sh with
# the program's path as its first argument:
#   source "$(dirname "$0")/lib.sh"; e2e_begin "$0" "$@"
# It re-runs the script under Xvfb on a 1024 x 768 screen, then copies the
# program and its help files into a folder of their own, because the program
# keeps Life.Ini and Temp.Sav beside itself. Afterwards $work is that folder,
# $binary the original program, and a program started with its pid in
# $app_pid is killed on exit.

e2e_begin() {
    local script=$1; shift
    # The real X server, whatever platform the window tests were told to use.
    unset QT_QPA_PLATFORM
    if [ -z "${JORLIFE_E2E_INNER:-}" ]; then
        exec env JORLIFE_E2E_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$script" "$@"
    fi
    binary=$(readlink -f "$1")
    work=$(mktemp -d)
    app_pid=
    trap e2e_cleanup EXIT
    cp "$binary" "$work/jorlife"
    cp "$(dirname "$binary")"/Life_*.hlp "$work/" 2>/dev/null || true
}

e2e_cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
    rm -rf "$work"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# Starts the copied program and waits for its main window, whose id goes to $win.
start_app() {
    "$work/jorlife" >"$work/app.log" 2>&1 &
    app_pid=$!
    win=$(timeout 30 xdotool search --sync --onlyvisible --name '^JOR Life 3\.6$' | head -1) \
        || fail "main window did not appear"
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
