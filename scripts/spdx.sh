#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The licence line every source file carries near its top.
#   spdx.sh check [SOURCE_TREE]  lists the source files without it; fails when any
#   spdx.sh add   [SOURCE_TREE]  puts it in the files that lack it: first line, or
#                                the second after a "#!" line
# Source files: C++ (.cpp, .h), CMake (CMakeLists.txt, .cmake), make, shell and
# Python scripts (by extension or by their "#!" line).
set -euo pipefail
mode=${1:-}
root=$(readlink -f "${2:-$(dirname "$0")/..}")
tag='SPDX-License-Identifier: GPL-3.0-or-later'
cd "$root"

files() {
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files
    else
        find . -path ./build -prune -o -path './build-*' -prune -o -path ./.git -prune -o -type f -print | sed 's|^\./||'
    fi
}

comment_for() {
    case "$1" in
        *.cpp | *.h) echo "// $tag" ;;
        *) echo "# $tag" ;;
    esac
}

# The source files whose first three lines lack the tag, in one pass of awk
# over them all (a process or two a file makes the check slow on a busy
# machine): sources by their name, or by a shell or Python "#!" line.
missing=()
while IFS= read -r f; do
    missing+=("$f")
done < <(
    files | while IFS= read -r f; do [ -f "$f" ] && printf '%s\0' "$f"; done |
        xargs -0 -r awk -v tag="$tag" '
            function finish() { if (name != "" && source && !tagged) print name }
            FNR == 1 {
                finish()
                name = FILENAME
                source = FILENAME ~ /\.(cpp|h|cmake|sh|py)$/ || FILENAME ~ /(^|\/)(CMakeLists\.txt|Makefile)$/ ||
                         $0 ~ /^#!.*(sh|bash|python3?)([^A-Za-z0-9_]|$)/
                tagged = 0
            }
            FNR <= 3 && index($0, tag) { tagged = 1 }
            FNR >= 3 { nextfile }
            END { finish() }')

case "$mode" in
check)
    if [ ${#missing[@]} -gt 0 ]; then
        printf 'no licence line near the top: %s\n' "${missing[@]}" >&2
        exit 1
    fi
    echo "licence lines: ok"
    ;;
add)
    for f in "${missing[@]}"; do
        line=$(comment_for "$f")
        if head -1 "$f" | grep -q '^#!'; then
            sed -i "1a $line" "$f"
        else
            sed -i "1i $line" "$f"
        fi
    done
    echo "licence line added to ${#missing[@]} files"
    ;;
*)
    echo "usage: spdx.sh check|add [SOURCE_TREE]" >&2
    exit 2
    ;;
esac
