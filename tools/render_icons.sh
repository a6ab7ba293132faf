#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Renders the PNG icons kept in packaging/icons from packaging/rusudoku.svg, one per size of the
# icon theme's fixed-size folders. Run after a change of the SVG (needs rsvg-convert, from
# librsvg2-bin) and commit the PNGs; installing then needs no SVG renderer.
set -euo pipefail
PACKAGING=$(cd "$(dirname "${BASH_SOURCE[0]}")/../packaging" && pwd)
for size in 16 32 48 64 128 256; do
    mkdir -p "$PACKAGING/icons/${size}x${size}"
    rsvg-convert -w "$size" -h "$size" -o "$PACKAGING/icons/${size}x${size}/rusudoku.png" \
        "$PACKAGING/rusudoku.svg"
done
