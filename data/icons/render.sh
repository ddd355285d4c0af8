#!/usr/bin/env bash
# Renders the program's icon from velmot.svg at the sizes the desktop and the window use
# (rsvg-convert comes with librsvg2-bin). Run it after changing the drawing, and commit the PNGs.
set -euo pipefail
cd "$(dirname "$0")"
for size in 48 128 256; do
    rsvg-convert -w "$size" -h "$size" velmot.svg -o "velmot-$size.png"
done
