#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A monkey test: the program of a sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer) runs under Xvfb and openbox for SECONDS while
# random clicks, drags, keys, menu picks by keyboard and clipboard texts
# (random RLE, near misses, garbage) are sent to it. When the program ends
# (File > Exit, the close box) it is started again. Fails when the program
# ended with an error status or a signal, or left a sanitizer report.
#
# The program runs from a scratch folder with a HOME and XDG folders of its
# own, so no settings of the user's are read or written. File dialogs only
# ever get Escape, so that no random walk saves a file elsewhere.
#
# Usage: scripts/soak.sh PROGRAM SECONDS [SEED]
# Reports and the action log are kept in $SOAK_OUT (default: soak/ beside
# PROGRAM).
set -uo pipefail
source "$(dirname "$0")/../tests/e2e/lib.sh"
out=${SOAK_OUT:-$(dirname "$(readlink -f "$1")")/soak}
seconds=${2:?usage: soak.sh PROGRAM SECONDS [SEED]}
seed=${3:-$$}
e2e_begin "$0" "$@"
for tool in xdotool xclip openbox; do
    command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/install-deps.sh)"
done
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
san="$work/sanitizer"
mkdir -p "$san"
export ASAN_OPTIONS="log_path=$san/asan:detect_leaks=1:abort_on_error=0"
export UBSAN_OPTIONS="log_path=$san/ubsan:print_stacktrace=1:halt_on_error=1"
if [ -f "$(dirname "$0")/lsan.supp" ]; then
    export LSAN_OPTIONS="suppressions=$(readlink -f "$(dirname "$0")/lsan.supp"):print_suppressions=0"
fi
rm -rf "$out"
mkdir -p "$out"
log="$out/actions.log"
RANDOM=$seed
echo "soak: $seconds s, seed $seed, reports in $out"

actions=0 restarts=0 crashes=0 reports=0 escapes=0
declare -A done_by_kind=()

pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }
note() { echo "$SECONDS $*" >>"$log"; }

# SOAK_UNIVERSE=WxH[t]: the program starts with a universe of that size
# (t: wrapping), kept in its own settings file.
if [ -n "${SOAK_UNIVERSE:-}" ]; then
    size=${SOAK_UNIVERSE%t}
    printf '[Universe]\nEnabled=true\nWidth=%s\nHeight=%s\nWrap=%s\n' "${size%x*}" "${size#*x}" \
        "$([ "$size" != "$SOAK_UNIVERSE" ] && echo true || echo false)" >"$work/jorlife.conf"
fi

launch() {
    (cd "$work" && exec ./jorlife) >>"$work/app.log" 2>&1 &
    app_pid=$!
    win=$(await_window '^JOR Life 3\.6$') || fail "the main window did not appear (start $((restarts + 1)))"
    note "started pid $app_pid window $win"
}

# After the program ended: its status and any sanitizer report count.
ended() {
    local status=0 f found
    wait "$app_pid" || status=$?
    note "ended with status $status"
    found=0
    for f in "$san"/*; do
        [ -e "$f" ] || continue
        found=1
        reports=$((reports + 1))
        echo "SANITIZER REPORT ($f):" >&2
        head -n 40 "$f" >&2
        mv "$f" "$out/"
    done
    # A sanitizer report ends the program with status 1; anything else
    # (another status, a signal) is a crash of its own.
    if [ "$status" != 0 ] && [ "$found" = 0 ]; then
        crashes=$((crashes + 1))
        echo "CRASH: the program ended with status $status" >&2
    fi
    if [ "$status" != 0 ] || [ "$found" = 1 ]; then
        echo "the last actions before it:" >&2
        tail -n 15 "$log" >&2
        cp "$work/app.log" "$out/app-$app_pid.log" 2>/dev/null
    fi
    app_pid=
}

# The program's visible windows other than the main window and its menus,
# tooltips and splash, one "id name" a line.
other_windows() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^jorlife$' 2>/dev/null); do
        [ "$id" = "$win" ] && continue
        is_menu "$id" && continue
        xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -qE 'TOOLTIP|SPLASH' && continue
        echo "$id $(xdotool getwindowname "$id" 2>/dev/null)"
    done
}

# A random RLE text, well formed or nearly.
random_rle() {
    local w=$((1 + RANDOM % 40)) h=$((1 + RANDOM % 40)) n=$((RANDOM % 60)) body="" i
    for ((i = 0; i < n; i++)); do
        [ $((RANDOM % 3)) = 0 ] && body+=$((1 + RANDOM % 12))
        body+=$(pick b o o '$' b o)
    done
    case $((RANDOM % 6)) in
    0) printf 'x = %d, y = %d\n%s!\n' $((RANDOM * 100)) $((RANDOM * 100)) "$body" ;;
    1) printf '#N monkey\nx = %d, y = %d, rule = %s\n%s\n' "$w" "$h" "$(pick B3/S23 B36/S23 23/3 B0/S8 S/B Q9 '')" "$body" ;;
    *) printf 'x = %d, y = %d, rule = B3/S23\n%s!\n' "$w" "$h" "$body" ;;
    esac
}
random_text() {
    case $((RANDOM % 6)) in
    0 | 1 | 2) random_rle ;;
    3) printf '!Name: m\n%s\n%s\n' "$(pick .O.. OOO ..O. '')" "$(pick O.O. .... OOOO)" ;;
    4) printf '#Life 1.06\n%d %d\n%d -%d\n' $RANDOM $RANDOM $RANDOM $RANDOM ;;
    5) head -c $((1 + RANDOM % 300)) /dev/urandom ;;
    esac
}

# One action on the main window.
main_action() {
    local X=0 Y=0 WIDTH=0 HEIGHT=0 kind k n i nav=()
    eval "$(xdotool getwindowgeometry --shell "$win" 2>/dev/null)"
    [ "$WIDTH" -gt 0 ] && [ "$HEIGHT" -gt 0 ] || return 0
    local x=$((X + RANDOM % WIDTH)) y=$((Y + RANDOM % HEIGHT))
    case $((RANDOM % 20)) in
    0 | 1 | 2 | 3 | 4) kind=click
        xdotool mousemove "$x" "$y" click "$(pick 1 1 1 1 3 4 5)" ;;
    5 | 6 | 7) kind=drag
        n=$(pick 1 1 1 2)   # the middle button pans a universe
        xdotool mousemove "$x" "$y" mousedown "$n"
        for i in 1 2 3; do xdotool mousemove $((X + RANDOM % WIDTH)) $((Y + RANDOM % HEIGHT)); done
        xdotool mouseup "$n" ;;
    8 | 9 | 10 | 11) kind=key
        k=$(pick Up Down Left Right Return Escape space Tab ctrl+z ctrl+y ctrl+c ctrl+v ctrl+x \
            ctrl+a Delete F1 F2 F5 plus minus 1 5 9 s g n bracketleft bracketright f m)
        xdotool key "$k" ;;
    12 | 13 | 14 | 15 | 16) kind=menu
        k=$(pick alt+f alt+e alt+g alt+o alt+h alt+Cyrillic_ef alt+Cyrillic_pe alt+Cyrillic_i \
            alt+Cyrillic_en alt+Cyrillic_es)
        xdotool windowfocus "$win" 2>/dev/null
        xdotool key "$k"
        if [ $((RANDOM % 3)) = 0 ]; then
            # An item by its letter (File > Exit is alt+f e).
            nav+=("$(pick e n o s c p d r l m t u v a)")
        else
            n=$((RANDOM % 7))
            for ((i = 0; i < n; i++)); do nav+=("$(pick Down Down Down Up Right Left)"); done
            nav+=("$(pick Return Return Return Escape)")
        fi
        xdotool key --delay 30 "${nav[@]}"
        k="$k ${nav[*]}" ;;
    *) kind=clipboard
        random_text >"$work/clip.txt"
        xclip -selection clipboard -i "$work/clip.txt" 2>/dev/null
        k=$(pick ctrl+v ctrl+v ctrl+shift+v)
        xdotool key "$k" ;;
    esac
    note "$kind ${k:-} at $x,$y"
    done_by_kind[$kind]=$((${done_by_kind[$kind]:-0} + 1))
}

# One action on a dialog or other window of the program: keys that move
# through it, fill its fields and close it, or a click inside it.
dialog_action() {  # id name
    local id=$1 name=$2 k
    xdotool windowfocus "$id" 2>/dev/null
    case $name in
    Open | "Save As" | Save | "Find Directory" | Открыть* | Сохранить*)
        # A file dialog: only ever closed.
        xdotool key Escape
        escapes=$((escapes + 1))
        note "Escape to the file dialog $name"
        return ;;
    esac
    local X=0 Y=0 WIDTH=0 HEIGHT=0
    eval "$(xdotool getwindowgeometry --shell "$id" 2>/dev/null)"
    if [ $((RANDOM % 4)) = 0 ] && [ "$WIDTH" -gt 0 ] && [ "$HEIGHT" -gt 0 ]; then
        xdotool mousemove $((X + RANDOM % WIDTH)) $((Y + RANDOM % HEIGHT)) click 1
        note "click in $name"
    else
        # Alt+F4: openbox asks the window to close, as its close box does.
        k=$(pick Escape Escape Return Return Tab shift+Tab Up Down Left Right space \
            0 1 2 3 5 9 minus BackSpace ctrl+a b s slash alt+F4)
        xdotool key "$k"
        note "$k to $name"
    fi
    done_by_kind[dialog]=$((${done_by_kind[dialog]:-0} + 1))
}

start_wm
launch
end=$((SECONDS + seconds))
while [ "$SECONDS" -lt "$end" ]; do
    if ! kill -0 "$app_pid" 2>/dev/null; then
        ended
        restarts=$((restarts + 1))
        launch
        continue
    fi
    # A window iconified through its frame has no taskbar to come back from.
    viewable "$win" || xdotool windowactivate "$win" 2>/dev/null
    others=$(other_windows)
    # A modal dialog takes what the main window is sent anyway; a window
    # that is not modal (help, zoom) must not take up all the actions.
    if [ -n "$others" ] && [ $((RANDOM % 5)) -lt 3 ]; then
        line=$(tail -n 1 <<<"$others")
        dialog_action "${line%% *}" "${line#* }"
    else
        main_action
    fi
    actions=$((actions + 1))
done

# The end: every dialog closed, then File > Exit, so that leaks are checked.
for _ in $(seq 1 20); do
    kill -0 "$app_pid" 2>/dev/null || break
    others=$(other_windows)
    [ -z "$others" ] && break
    xdotool windowfocus "$(head -n 1 <<<"$others" | cut -d' ' -f1)" 2>/dev/null
    xdotool key Escape
    sleep 0.2
done
if kill -0 "$app_pid" 2>/dev/null; then
    xdotool windowfocus "$win" 2>/dev/null
    xdotool key Escape Escape alt+f e
    for _ in $(seq 1 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    if kill -0 "$app_pid" 2>/dev/null; then
        note "did not end through File > Exit; stopped"
        kill "$app_pid"
        wait "$app_pid" 2>/dev/null
        app_pid=
    else
        ended
    fi
else
    ended
fi

summary="actions $actions ($(for k in "${!done_by_kind[@]}"; do printf '%s %s, ' "$k" "${done_by_kind[$k]}"; done)file dialogs escaped $escapes), restarts $restarts, crashes $crashes, sanitizer reports $reports"
echo "soak: $summary"
echo "$summary" >"$out/summary.txt"
[ "$crashes" = 0 ] && [ "$reports" = 0 ] || fail "the program crashed or a sanitizer reported (see $out)"
echo "soak: ok"
