#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The arrows between the source folders, checked on the include lines.
#   check-layers.sh core       core/ and cli/ include no Qt and nothing of ui/ or app/
#   check-layers.sh dialogs    a file in ui/dialogs includes no other dialog's header
#   check-layers.sh widgets    ui/widgets and ui/platform include nothing of
#                              ui/mainwindow or ui/dialogs
#   check-layers.sh signals    nothing in ui/dialogs includes ui/mainwindow: a
#                              dialog hands back what the user chose by signals
#   check-layers.sh state LIB  the core library LIB keeps no state of its own:
#                              no writable object outside a function (the
#                              program's instances live in ui/program) and no
#                              thread-local one but those listed by name
# Prints every offending line and fails if there is one.
set -u
cd "$(dirname "$0")/.."
bad=0
report() { echo "$1"; bad=1; }

case "${1:-}" in
core)
    while read -r line; do report "$line"; done < <(
        grep -rnE '#include *(<Q|"(ui|app)/)' core cli)
    ;;
dialogs)
    for f in ui/dialogs/*; do
        own=$(basename "${f%.*}")
        while read -r line; do
            inc=$(sed -E 's|.*"ui/dialogs/([^".]*)\..*|\1|' <<<"$line")
            [ "$inc" = "$own" ] || report "$f:$line"
        done < <(grep -nE '#include *"ui/dialogs/' "$f")
    done
    ;;
widgets)
    while read -r line; do report "$line"; done < <(
        grep -rnE '#include *"ui/(mainwindow|dialogs)/' ui/widgets ui/platform)
    ;;
signals)
    while read -r line; do report "$line"; done < <(
        grep -rnE '#include *"ui/mainwindow/' ui/dialogs)
    ;;
state)
    # Writable sections only: constant tables that hold pointers sit in
    # .data.rel.ro, which is read-only once loaded. A function's own static
    # (a table built once at first use) and its guard are not module state.
    # A thread-local object is, a function's own included: it lives on from
    # one call to the next. The ones the core needs are listed here by name:
    #   HenselWords()::src, ::val and StepHensel()::out: the step's scratch
    #     words for a rule with letters, kept per thread so that a generation
    #     allocates nothing and two fields stepping in two threads (Identify
    #     beside the run) never share them. Each call overwrites them before
    #     it reads them: nothing passes from one call to the next.
    allowed_thread_local='^Life::(HenselWords\(.*\)::(src|val)|StepHensel\(.*\)::out)$'
    lib=${2:?usage: $0 state LIBRARY}
    symbols=$(nm -C --defined-only --format=sysv "$lib" 2>/dev/null |
        awk -F'|' 'NF >= 7 { s = $7; gsub(/ /, "", s); n = $1; sub(/ +$/, "", n); print n "|" s }')
    while read -r line; do report "writable object in the core: $line"; done < <(
        awk -F'|' '$2 ~ /^\.(data|bss)/ && $2 !~ /^\.data\.rel\.ro/ { print $1 " (" $2 ")" }' <<<"$symbols" |
            grep -v -e '^guard variable for ' -e ')::' -e '^DW\.ref\.' | sort -u)
    while read -r line; do report "thread-local object in the core: $line"; done < <(
        awk -F'|' '$2 ~ /^\.(tdata|tbss)/ { n = $1; sub(/^guard variable for /, "", n); print n }' <<<"$symbols" |
            sort -u | grep -v -E "$allowed_thread_local" | sed 's/$/ (thread-local)/')
    ;;
*)
    echo "usage: $0 core|dialogs|widgets|signals|state LIBRARY" >&2
    exit 2
    ;;
esac
exit $bad
