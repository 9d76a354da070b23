#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Settings survive a restart: a changed speed and cell size are written to a
# 60-byte Life.Ini beside the program when it closes, and the next start
# comes up with them.
# Usage: test_settings.sh /path/to/jorlife
set -euo pipefail

source "$(dirname "$0")/lib.sh"
e2e_begin "$0" "$@"

byte_at() { od -An -tu1 -j"$1" -N1 "$work/Life.Ini" | tr -d ' '; }

# ---- First run: slowest speed with the speed button, cell size 5 with the field options.
start_app
find_field
# The slower speed button, 33 x 20 at client (CW - 89, 274): two clicks from Medium reach Slowest.
for _ in 1 2; do
    xdotool mousemove $((left + 1024 - 89 + 16)) $((top + 284)) click 1
    sleep 0.3
done
set_cell_size 5
close_app

[ -f "$work/Life.Ini" ] || fail "no Life.Ini beside the program"
[ "$(stat -c %s "$work/Life.Ini")" = 60 ] || fail "Life.Ini is $(stat -c %s "$work/Life.Ini") bytes, wanted 60"
header=$(head -c 13 "$work/Life.Ini" | od -An -tx1 | tr -d ' \n')
# The length byte 12, then "JOR Life INI".
[ "$header" = "0c$(printf 'JOR Life INI' | od -An -tx1 | tr -d ' \n')" ] || fail "Life.Ini header is $header"
[ "$(byte_at 30)" = 5 ] || fail "stored speed $(byte_at 30), wanted 5 (Slowest)"
[ "$(byte_at 56)" = 5 ] || fail "stored cell size $(byte_at 56), wanted 5"

# ---- Second run: both come back. The grid shows the pitch of 5; the speed
# is written back unchanged at the next close.
start_app
find_field
[ "$(px $((left + 5)) $((top + 3)))" = "#008000" ] || fail "no grid line 5 pixels in: cell size not restored"
[ "$(px $((left + 3)) $((top + 3)))" = "#000000" ] || fail "no background inside the first cell"
[ "$(px $((left + 10)) $((top + 3)))" = "#008000" ] || fail "no grid line 10 pixels in"
[ "$(px $((left + 8)) $((top + 3)))" = "#000000" ] || fail "no background inside the second cell"
close_app
[ "$(byte_at 30)" = 5 ] || fail "speed not restored: stored $(byte_at 30) after the second run"
[ "$(byte_at 56)" = 5 ] || fail "cell size not restored: stored $(byte_at 56) after the second run"
echo "settings e2e: ok"
