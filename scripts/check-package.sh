#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package that `make package` builds, made again from the build
# folder into a scratch folder: its file list, the library packages
# dpkg-shlibdeps found for its Depends, and its programs run from the
# extracted package; with "lintian", lintian's verdict on it instead, which
# must hold no error and no warning (exit 77, skipped, without lintian).
# Usage: check-package.sh BUILD_FOLDER [lintian]
set -euo pipefail
build=$(readlink -f "$1")
mode=${2:-contents}
if [ "$mode" = lintian ] && ! command -v lintian >/dev/null; then
    echo "lintian is not installed (scripts/install-deps.sh): skipped"
    exit 77
fi
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; fail "cpack failed"; }
deb=$(ls "$out"/jorlife_*.deb) || fail "no .deb made"

if [ "$mode" = lintian ]; then
    # Info and pedantic tags are shown but pass; the overrides the package
    # ships (none today) would be listed as such.
    # Status 1 is tags at the level that fails; above that, lintian itself failed.
    rc=0
    lintian --info --display-info --show-overrides "$deb" >"$out/lintian.log" 2>&1 || rc=$?
    cat "$out/lintian.log"
    [ "$rc" -le 1 ] || fail "lintian failed (status $rc)"
    if grep -Eq '^[EW]: ' "$out/lintian.log"; then fail "lintian reports errors or warnings"; fi
    echo "lintian: ok ($(basename "$deb"))"
    exit 0
fi

want=(
    ./usr/games/jorlife
    ./usr/games/jorlife-run
    ./usr/share/applications/io.github.jorlife.jorlife.desktop
    ./usr/share/doc/jorlife/changelog.gz
    ./usr/share/doc/jorlife/copyright
    ./usr/share/games/jorlife/Life_eng.hlp
    ./usr/share/games/jorlife/Life_rus.hlp
    ./usr/share/man/man6/jorlife-run.6.gz
    ./usr/share/man/man6/jorlife.6.gz
    ./usr/share/metainfo/io.github.jorlife.jorlife.metainfo.xml
    ./usr/share/mime/packages/jorlife.xml
    ./usr/share/icons/hicolor/scalable/apps/jorlife.svg
)
for size in 16 22 24 32 48 64 128 256; do
    want+=("./usr/share/icons/hicolor/${size}x${size}/apps/jorlife.png")
done
got=$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort)
diff <(printf '%s\n' "${want[@]}" | sort) <(echo "$got") >"$out/list.diff" \
    || { cat "$out/list.diff"; fail "the package's files differ from the install layout (< wanted, > found)"; }

depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed 's/ ([^)]*)//g; s/, /\n/g' <<<"$depends")
for p in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo qt6-qpa-plugins; do
    grep -Fxq "$p" <<<"$names" || fail "Depends lacks $p: $depends"
done
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "wrong architecture"

dpkg-deb -x "$deb" "$out/root"
printf 'x = 3, y = 3\nbo$2bo$3o!\n' >"$out/glider.rle"
line=$("$out/root/usr/games/jorlife-run" --size 20x20 --in "$out/glider.rle" --generations 4)
[ "$line" = "generation=5 alive=5 end=running" ] || fail "jorlife-run from the package printed: $line"
version=$(env -u DISPLAY "$out/root/usr/games/jorlife" --version)
[ "$version" = "jorlife $(dpkg-deb -f "$deb" Version)" ] || fail "jorlife --version printed: $version"
changelog=$(zcat "$out/root/usr/share/doc/jorlife/changelog.gz" | head -1)
[[ "$changelog" == "jorlife ($(dpkg-deb -f "$deb" Version))"* ]] \
    || fail "the changelog's latest entry is not the package's version: $changelog"
echo "package: ok ($(basename "$deb"))"
