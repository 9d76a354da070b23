#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A folder of its own that cannot be written: the program still starts with
# the Life.Ini it holds, Paste Field restores the Temp.Sav it holds, and the
# settings written at close go to the user's configuration folder.
# Usage: test_readonly_folder.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

# The program's folder of its own, apart from HOME.
app="$work/app"
mkdir "$app"
cp "$work/jorlife" "$work"/Life_*.hlp "$app/"

# Root writes through permission bits, so as root the folder is made
# read-only by a read-only bind mount in a mount namespace of its own; where
# none can be made (a container, a chroot) there is nothing to check.
read_only='mount --bind -o ro "$1" "$1" && ! touch "$1/probe" 2>/dev/null'
if [ "$(id -u)" = 0 ] && ! unshare -m bash -c "$read_only" _ "$app" 2>/dev/null; then
    skip "no read-only bind mount can be made here (unshare -m failed) and the test runs as root"
fi

cell_at() { px $((left + 10 * 5 + 2)) $((top + 10 * 5 + 2)); }

# ---- A first run in the writable folder leaves both files there: cell
# size 5 and a snapshot with one live cell at column 10, row 10.
start_app "$app/jorlife"
set_cell_size 5
find_field
xdotool mousemove $((left + 10 * 5 + 2)) $((top + 10 * 5 + 2)) click 1
game_menu c        # "&Copy field"
close_app
[ -f "$app/Life.Ini" ] && [ -f "$app/Temp.Sav" ] || fail "the first run left no Life.Ini and Temp.Sav"

# ---- The same folder read-only: the bind mount as root, else no write bit.
if [ "$(id -u)" = 0 ]; then
    start_app unshare -m bash -c "$read_only"' && exec "$1/jorlife"' \
        _ "$app"
else
    chmod a-w "$app"
    trap 'chmod u+w "$app"; e2e_cleanup' EXIT
    start_app "$app/jorlife"
fi
find_field
[ "$(px $((left + 5)) $((top + 3)))" = "#008000" ] || fail "no grid line 5 pixels in: Life.Ini not read"
[ "$(cell_at)" = "#000000" ] || fail "the cell is alive before Paste"
game_menu p        # "&Paste Field"
await_px $((left + 10 * 5 + 2)) $((top + 10 * 5 + 2)) "#FF0000" || fail "Paste did not restore the live cell: Temp.Sav not read"
close_app
ini="$HOME/.config/JOR Life/Life.Ini"
[ "$(stat -c %s "$ini" 2>/dev/null)" = 60 ] || fail "no settings written to $ini"
[ "$(od -An -tu1 -j56 -N1 "$ini" | tr -d ' ')" = 5 ] || fail "cell size not carried into $ini"
echo "read-only folder e2e: ok"
