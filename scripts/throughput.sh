#!/usr/bin/env bash
# The program's pace under a real X server: builds the throughput driver (Release) and runs the
# two scenes, each for ten seconds of wall time at TickMs = 1 with every step displayed, each in
# a process of its own under Xvfb. Prints steps per second, CPU, peak memory and whether the
# window still answered clicks; fails when a run failed.
#
#   scripts/throughput.sh              both scenes, 10 s each
#   scripts/throughput.sh 30           both scenes, 30 s each
#   scripts/throughput.sh 10 memory    and the memory run: 10^6 display steps offscreen
#   scripts/throughput.sh 10 plots     and both scenes again with the plots window open
#   scripts/throughput.sh 10 study     and the hydrogen orbit with method studies beside it, on
#                                      every core and under taskset on two; then the memory
#                                      over 8 studies one after another (fails above +20 MB)
#   scripts/throughput.sh 60 full      and the plots window on each preset following a run past
#                                      its record's cap (first filled: about a minute each)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-10}
scripts/setup.sh xvfb xauth
cmake -S . -B build-bench -G Ninja -DVELMOT_BUILD_BENCH=ON -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-bench --target velmot_throughput >/dev/null
driver=build-bench/bench/velmot_throughput

echo "machine: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//'), $(nproc) cores"
status=0
for scene in hydrogen spring; do
    # A screen of the size of a small monitor; -a picks a free display number.
    xvfb-run -a -s "-screen 0 1280x1024x24" "$driver" "$scene" "$seconds" || status=1
done
if [ "${2:-}" = plots ]; then
    for scene in hydrogen spring; do
        xvfb-run -a -s "-screen 0 1280x1024x24" "$driver" --plots "$scene" "$seconds" || status=1
    done
fi
if [ "${2:-}" = study ]; then
    xvfb-run -a -s "-screen 0 1280x1024x24" "$driver" --study hydrogen "$seconds" || status=1
    # Two cores for the program (the display server keeps its own): the first allowed and the next.
    first=$(taskset -pc $$ | sed 's/.*: //; s/[-,].*//')
    xvfb-run -a -s "-screen 0 1280x1024x24" taskset -c "$first,$((first + 1))" \
        "$driver" --study hydrogen "$seconds" || status=1
    QT_QPA_PLATFORM=offscreen "$driver" studies 8 || status=1
fi
if [ "${2:-}" = full ]; then
    for preset in 0 1 2 3; do
        xvfb-run -a -s "-screen 0 1280x1024x24" "$driver" --plots --preset "$preset" --full \
            hydrogen "$seconds" || status=1
    done
fi
if [ "${2:-}" = memory ]; then
    QT_QPA_PLATFORM=offscreen "$driver" memory 1000000 || status=1
fi
exit $status
