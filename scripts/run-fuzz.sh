#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the libFuzzer targets with clang into BUILD_DIR and runs each for
# SECONDS. New inputs go to BUILD_DIR/corpus; the seeds in fuzz/corpus stay as
# they are. A crash leaves its input in BUILD_DIR and fails the script.
# Usage: scripts/run-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-fuzz}
seconds=${2:-20}
case $build in /*) ;; *) build=$PWD/$build ;; esac

cmake -S "$root/fuzz" -B "$build" -G Ninja \
  -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$build"

run() {
  local target=$1 seeds=$2 maxlen=$3
  shift 3
  mkdir -p "$build/corpus/$seeds"
  echo "== $target for ${seconds}s"
  "$build/$target" -max_total_time="$seconds" -max_len="$maxlen" -print_final_stats=1 \
    -artifact_prefix="$build/$target-" "$@" "$build/corpus/$seeds" "$root/fuzz/corpus/$seeds"
}
run fuzz_fieldfile fieldfile 4096
run fuzz_settings settings 256
run fuzz_patterntext patterns 8192 -dict="$root/fuzz/patterns.dict"
run fuzz_universe universes 8192 -dict="$root/fuzz/patterns.dict"
