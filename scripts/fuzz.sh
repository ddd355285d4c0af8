#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, no Qt) in build-fuzz and runs each of them for the given
# number of seconds (60 by default), all at once, starting from the corpus under
# tests/fuzz/corpus/<target>. New inputs go to build-fuzz/corpus/<target>; a crash leaves its
# input in build-fuzz/artifacts/ and fails the script.
#
#   scripts/fuzz.sh [seconds] [target ...]    run (every tests/fuzz/*_fuzz.cpp by default)
#   scripts/fuzz.sh --merge [target ...]      fold build-fuzz/corpus into tests/fuzz/corpus,
#                                             keeping only inputs that add coverage
set -euo pipefail
cd "$(dirname "$0")/.."

merge=0
seconds=60
if [ "${1:-}" = "--merge" ]; then
    merge=1
    shift
elif [ $# -gt 0 ] && [[ "$1" =~ ^[0-9]+$ ]]; then
    seconds=$1
    shift
fi
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for f in tests/fuzz/*_fuzz.cpp; do targets+=("$(basename "$f" .cpp)"); done
fi

scripts/setup.sh clang-14 libclang-rt-14-dev
cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMOT_WITH_QT=OFF -DVELMOT_BUILD_FUZZ=ON >/dev/null
cmake --build build-fuzz --target "${targets[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
mkdir -p build-fuzz/artifacts

if [ $merge -eq 1 ]; then
    for t in "${targets[@]}"; do
        mkdir -p "tests/fuzz/corpus/$t" "build-fuzz/corpus/$t"
        fresh=$(mktemp -d)
        "build-fuzz/tests/fuzz/$t" -merge=1 -max_len=4096 "$fresh" "tests/fuzz/corpus/$t" \
            "build-fuzz/corpus/$t" 2>"build-fuzz/$t.merge.log"
        rm -rf "tests/fuzz/corpus/$t"
        mv "$fresh" "tests/fuzz/corpus/$t"
        echo "$t: $(ls "tests/fuzz/corpus/$t" | wc -l) inputs, $(du -sk "tests/fuzz/corpus/$t" | cut -f1) KB"
    done
    exit 0
fi

pids=()
for t in "${targets[@]}"; do
    mkdir -p "tests/fuzz/corpus/$t" "build-fuzz/corpus/$t"
    "build-fuzz/tests/fuzz/$t" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -max_len=4096 -print_final_stats=1 -artifact_prefix="build-fuzz/artifacts/$t-" \
        "build-fuzz/corpus/$t" "tests/fuzz/corpus/$t" >"build-fuzz/$t.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    t=${targets[$i]}
    if wait "${pids[$i]}"; then
        runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "build-fuzz/$t.log" | grep -o '[0-9]*$')
        echo "fuzz $t: ${runs:-?} inputs in ${seconds} s, no fault"
    else
        status=1
        echo "fuzz $t: FAULT (full output in build-fuzz/$t.log)"
        grep -v '^#[0-9]' "build-fuzz/$t.log" | tail -60
    fi
done
exit $status
