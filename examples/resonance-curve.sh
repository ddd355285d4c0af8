#!/bin/bash
# The resonance curve of the driven spring (driven-resonance.velmot, its own frequency
# wk = 1 rad/s): the largest |x| over a fixed span against the driving frequency w0 of
# resonance.csv, for spans of 20, 40 and 80 s, drawn by gnuplot into OUT.png.
#   resonance-curve.sh [OUT.png]        (VELMOT names the program; velmot by default)
set -euo pipefail
here=$(dirname "$0")
out=${1:-resonance.png}
velmot=${VELMOT:-velmot}
tables=$(mktemp -d)
trap 'rm -rf "$tables"' EXIT
for steps in 2000 4000 8000; do  # h = 0.01 s
    "$velmot" --sweep "$here/driven-resonance.velmot" "$here/resonance.csv" --steps $steps \
        --log-dir "$tables" --out "$tables/$steps.csv"
done
gnuplot <<GNUPLOT
set terminal pngcairo size 900,520 font "DejaVu Sans,11"
set output "$out"
set datafile separator ","
set title "Driven spring without damping: the largest |x| over the span"
set xlabel "w0, rad/s (the spring's own frequency is 1 rad/s)"
set ylabel "max |x|, m"
set key top left
set grid
plot for [steps in "2000 4000 8000"] "$tables/".steps.".csv" using "Text13":"max|x| [m]" \
     with linespoints pointtype 7 pointsize 0.6 title sprintf("over %d s", steps / 100)
GNUPLOT
