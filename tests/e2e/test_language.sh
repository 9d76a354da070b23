#!/bin/bash
# The interface language survives a restart: switch to Russian through the
# real menu, close through the Russian menu, start again and find the Russian
# menus, status bar and help restored from Life.Ini.
# Usage: test_language.sh /path/to/jorlife
set -euo pipefail

if [ -z "${JORLIFE_E2E_INNER:-}" ]; then
    exec env JORLIFE_E2E_INNER=1 xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" "$@"
fi

binary=$(readlink -f "$1")
work=$(mktemp -d)
app_pid=
cleanup() {
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid"; fi
    rm -rf "$work"
}
trap cleanup EXIT

# The program keeps Life.Ini beside itself: run a copy in a folder of our own.
cp "$binary" "$work/jorlife"
cp "$(dirname "$binary")"/Life_*.hlp "$work/"

fail() { echo "FAIL: $*" >&2; exit 1; }

start_app() {
    "$work/jorlife" >"$work/app.log" 2>&1 &
    app_pid=$!
    win=$(timeout 30 xdotool search --sync --onlyvisible --name '^JOR Life 3\.6$' | head -1) \
        || fail "main window did not appear"
    # Without a window manager nothing gets the focus by itself.
    xdotool windowfocus --sync "$win"
    sleep 1
}

wait_exit() {
    for _ in $(seq 1 100); do
        kill -0 "$app_pid" 2>/dev/null || { wait "$app_pid" || true; app_pid=; return 0; }
        sleep 0.1
    done
    fail "the program did not end"
}

# The status bar, the bottom 15 pixels of the main window, as a picture.
status_bar() {
    local out=$1
    xdotool mousemove 0 767   # pointer off the window
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    import -window root "$work/screen.png"
    /usr/bin/convert "$work/screen.png" -crop "${WIDTH}x15+${X}+$((Y + HEIGHT - 15))" +repage "$out"
}

same_picture() {
    [ "$(/usr/bin/compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]
}

# Closes through the Russian menu: "&Файл", " В&ыход".
close_in_russian() {
    xdotool key --window "$win" alt+Cyrillic_ef
    sleep 0.5
    xdotool key Cyrillic_yeru
    wait_exit
}

# ---- First run: English, then Russian through Options / Language / Russian.
start_app
status_bar "$work/english.png"
xdotool key --window "$win" alt+o
sleep 0.5
xdotool key l
sleep 0.5
xdotool key Return
sleep 1
status_bar "$work/russian.png"
same_picture "$work/english.png" "$work/russian.png" && fail "the status bar did not change"
close_in_russian   # works only with the Russian menu installed
[ -f "$work/Life.Ini" ] || fail "no Life.Ini written"
code=$(od -An -tu1 -j57 -N1 "$work/Life.Ini" | tr -d ' ')
[ "$code" = "1" ] || fail "Life.Ini stores language $code, not Russian"

# ---- Second run: Russian from the start.
start_app
status_bar "$work/restarted.png"
same_picture "$work/russian.png" "$work/restarted.png" \
    || fail "the status bar after the restart differs from the Russian one"

# The Russian help command: "&Справка", "&Вызов справки..." opens the help
# window, whose captions follow the interface language.
xdotool key --window "$win" alt+Cyrillic_es
sleep 0.5
xdotool key Cyrillic_ve
timeout 10 xdotool search --sync --onlyvisible --name '^Справка JOR Life$' >/dev/null \
    || fail "the Russian help command did not open the help window in Russian"

xdotool windowfocus --sync "$win"
close_in_russian
echo "PASS"
