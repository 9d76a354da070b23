#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a checking tool with its arguments where it is installed; where it is
# not, says so and exits 77, which ctest reports as a skipped test.
# Usage: if-installed.sh TOOL [ARGUMENT...]
if ! command -v "$1" >/dev/null; then
    echo "$1 is not installed: skipped (scripts/install-deps.sh installs it)"
    exit 77
fi
exec "$@"
