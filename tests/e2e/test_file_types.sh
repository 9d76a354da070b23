#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The pattern types as a desktop without GNOME or KDE sees them: the types
# installed into a scratch data folder, xdg-mime names a Life RLE file ours
# although ".rle" is also a bitmap image's ending, and the other pattern files
# theirs. The window's class is the one its desktop entry names.
# Usage: test_file_types.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"
cd "$work"
command -v xdg-mime >/dev/null || fail "xdg-mime is not installed (scripts/install-deps.sh)"
resources=$(dirname "$0")/../../resources/desktop

export XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_DATA_HOME/mime/packages"
cp "$resources/jorlife-mime.xml" "$XDG_DATA_HOME/mime/packages/jorlife.xml"
update-mime-database "$XDG_DATA_HOME/mime" >/dev/null 2>&1 || fail "update-mime-database failed"
printf '#N Glider\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n' >named.rle
printf 'x = 3, y = 3\nbo$2bo$3o!\n' >bare.rle
printf '!Name: blinker\nOOO\n' >blinker.cells
printf '#Life 1.06\n0 0\n' >dot.lif
printf '#Life 1.05\n#P 0 0\n*\n' >dot.life
while read -r file want; do
    got=$(env -u XDG_CURRENT_DESKTOP -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u DESKTOP_SESSION \
        xdg-mime query filetype "$file")
    [ "$got" = "$want" ] || fail "xdg-mime names $file $got, wanted $want"
done <<'LIST'
named.rle application/x-life-rle
bare.rle application/x-life-rle
blinker.cells application/x-life-plaintext
dot.lif application/x-life
dot.life application/x-life
LIST

# The desktop ties the window to its entry through the class.
class=$(sed -n 's/^StartupWMClass=//p' "$resources/io.github.jorlife.jorlife.desktop")
[ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
start_app ./jorlife
wm_class=$(xprop -id "$win" WM_CLASS) || fail "no WM_CLASS on the main window"
grep -Fq "\"$class\"" <<<"$wm_class" || fail "the window's $wm_class is not the entry's \"$class\""
close_app
echo "file types e2e: ok"
