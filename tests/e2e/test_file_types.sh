#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The pattern types as a desktop without GNOME or KDE sees them: the types
# installed into a scratch data folder, xdg-mime names a Life RLE file ours
# whatever its first line (a header, Golly's "#CXRLE", "#C", "#r", "#P" or
# "# " comments before one, every .rle of Golly's Life and Life-Like
# collections) although ".rle" is also a bitmap image's ending, leaves a
# script or a bitmap with that ending alone, and names the other pattern
# files theirs. The window's class is the one its desktop entry names.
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
printf '#CXRLE Pos=0,0\nx = 3, y = 3, rule = B3/S23\nbo$2bo$3o!\n' >golly.rle
printf '#CXRLE\nx = 1, y = 1, rule = B3/S23:P20,20\no!\n' >universe.rle
printf '#C\nx = 1, y = 1\no!\n' >bare-comment.rle
printf '#r 23/3\nx = 1, y = 1\no!\n' >rule-comment.rle
printf '#P 0 0\nx = 1, y = 1\no!\n' >corner.rle
printf '# A comment\r\n# of two lines\r\nx=1,y=1\r\no!\r\n' >hash-comments.rle
printf '#!/bin/sh\necho x\n' >script.rle
printf '# a setting\nkey = 1\n' >settings.conf
printf 'R\xcc\x00\x00\x00\x00' >bitmap.rle
type_of() {
    env -u XDG_CURRENT_DESKTOP -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID -u DESKTOP_SESSION \
        xdg-mime query filetype "$1"
}
while read -r file want; do
    got=$(type_of "$file")
    [ "$got" = "$want" ] || fail "xdg-mime names $file $got, wanted $want"
done <<'LIST'
named.rle application/x-life-rle
bare.rle application/x-life-rle
golly.rle application/x-life-rle
universe.rle application/x-life-rle
bare-comment.rle application/x-life-rle
rule-comment.rle application/x-life-rle
corner.rle application/x-life-rle
hash-comments.rle application/x-life-rle
script.rle image/rle
bitmap.rle image/rle
settings.conf text/plain
blinker.cells application/x-life-plaintext
dot.lif application/x-life
dot.life application/x-life
LIST

# Golly's own files, as Golly wrote them or people did.
golly=/usr/share/golly/Patterns
if [ -d "$golly" ]; then
    checked=0
    while IFS= read -r -d '' file; do
        got=$(type_of "$file")
        [ "$got" = application/x-life-rle ] || fail "xdg-mime names Golly's ${file#"$golly"/} $got"
        checked=$((checked + 1))
    done < <(find "$golly/Life" "$golly/Life-Like" -name '*.rle' -print0)
    [ "$checked" -gt 100 ] || fail "only $checked of Golly's RLE files found"
fi

# The desktop ties the window to its entry through the class.
class=$(sed -n 's/^StartupWMClass=//p' "$resources/io.github.jorlife.jorlife.desktop")
[ -n "$class" ] || fail "the desktop entry names no StartupWMClass"
start_app ./jorlife
wm_class=$(xprop -id "$win" WM_CLASS) || fail "no WM_CLASS on the main window"
grep -Fq "\"$class\"" <<<"$wm_class" || fail "the window's $wm_class is not the entry's \"$class\""
close_app
echo "file types e2e: ok"
