#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The interface language survives a restart: switch to Russian through the
# real menu, close through the Russian menu, start again and find the Russian
# menus, status bar and help restored from Life.Ini.
# Usage: test_language.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"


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
    eval "$(xdotool getwindowgeometry --shell "$win")"
    import -window root "$work/screen.png"
    /usr/bin/convert "$work/screen.png" -crop "${WIDTH}x15+${X}+$((Y + HEIGHT - 15))" +repage "$out"
}

same_picture() {
    [ "$(/usr/bin/compare -metric AE "$1" "$2" null: 2>&1 || true)" = "0" ]
}

# The status bar once two looks in a row agree: the program has finished
# writing it.
steady_status_bar() {  # file
    status_bar "$1"
    await 10 same_status_bar "$1" || fail "the status bar keeps changing"
}
same_status_bar() {
    status_bar "$work/again.png"
    same_picture "$1" "$work/again.png" || { cp "$work/again.png" "$1"; return 1; }
}

# Chooses a menu item (the keys as for `menu`) and waits up to 10 seconds
# for `done_test`, a command that succeeds once the item has acted.
menu_command() {
    local keys=$1 done_test=$2
    # shellcheck disable=SC2086 # the keys are separate words
    menu $keys
    await 10 $done_test
}

app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# Closes through the Russian menu: "&Файл", " В&ыход".
close_in_russian() {
    menu_command "alt+Cyrillic_ef Cyrillic_yeru" app_ended || fail "the Russian menu did not close the program"
    wait_exit
}

# ---- First run: English, then Russian through Options / Language / Russian.
start_app
steady_status_bar "$work/english.png"
status_changed() {
    status_bar "$work/russian.png"
    ! same_picture "$work/english.png" "$work/russian.png"
}
menu_command "alt+o l -- Return" status_changed || fail "Options, Language, Russian changed nothing"
steady_status_bar "$work/russian.png"
close_in_russian   # works only with the Russian menu installed
[ -f "$work/Life.Ini" ] || fail "no Life.Ini written"
code=$(od -An -tu1 -j57 -N1 "$work/Life.Ini" | tr -d ' ')
[ "$code" = "1" ] || fail "Life.Ini stores language $code, not Russian"

# ---- Second run: Russian from the start.
start_app
restored() {
    status_bar "$work/restarted.png"
    same_picture "$work/russian.png" "$work/restarted.png"
}
await 10 restored || fail "the status bar after the restart differs from the Russian one"

# The Russian help command: "&Справка", "&Вызов справки..." opens the help
# window, whose captions follow the interface language.
russian_help_shown() { xdotool search --onlyvisible --name '^Справка JOR Life$' >/dev/null; }
menu_command "alt+Cyrillic_es Cyrillic_ve" russian_help_shown \
    || fail "the Russian help command did not open the help window in Russian"

close_in_russian
echo "PASS"
