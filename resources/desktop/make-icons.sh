#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG sizes of the icon from jorlife.svg. Run from this folder:
#   sh make-icons.sh
# Needs rsvg-convert (Debian package librsvg2-bin).
set -eu
for size in 16 22 24 32 48 64 128 256; do
    rsvg-convert -w $size -h $size jorlife.svg -o icon-$size.png
done
