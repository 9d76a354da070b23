# SPDX-License-Identifier: GPL-3.0-or-later
# What an end-to-end check that works on a drawn pattern begins with, in one
# place. Sourced by a test_*.sh with the program's path as its first
# argument:
#   source "$(dirname "$0")/../support/e2e.sh"
# It opens the check as tests/e2e/lib.sh does (Xvfb, the program copied into
# $work, which becomes the current folder) and gives the glider below.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/lib.sh"
e2e_begin "$0" "$@"
cd "$work"

# The program started on an empty field at pitch 10 with a glider drawn by
# real clicks in columns 10..12 and rows 10..12, heading down and right;
# returns once the picture shows its last cell.
start_with_glider() {
    start_app
    find_field_origin
    click_cells 11 10  12 11  10 12  11 12  12 12
    local p; p=$(cell 12 12)
    await_px "${p%,*}" "${p#*,}" "#FF0000" || fail "the glider's cells were not drawn"
}
