#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds everything twice (plain in build/, with
# AddressSanitizer and UndefinedBehaviorSanitizer in build-asan/) and runs the whole test suite
# in both, with a bounded run of the fuzz targets between them. Window tests run under Qt's
# offscreen platform, so no display is needed. The last lines are the plain suite's summary; the
# exit status is non-zero when any part failed, and when a suite ran no test at all.
#
# Every option that decides what a build holds is given here, so that whatever an earlier
# configure left in a folder's cache (scripts/run.sh builds build/ without the tests), both
# builds hold the whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh clang-14 libclang-rt-14-dev
# The plain build also builds the screenshot tool, so a change that breaks it is seen; in both a
# warning is an error.
suite=(-DVELMOT_WITH_QT=ON -DVELMOT_BUILD_TESTS=ON -DVELMOT_BUILD_PYTHON=ON -DVELMOT_WERROR=ON)
scripts/build.sh build "${suite[@]}" -DVELMOT_SANITIZE=OFF -DVELMOT_BUILD_TOOLS=ON
scripts/build.sh build-asan "${suite[@]}" -DVELMOT_SANITIZE=ON

status=0
echo "== sanitized suite (build-asan)"
(
    cd build-asan
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)"
) || status=1

echo "== fuzz targets"
scripts/fuzz.sh "${VELMOT_FUZZ_SECONDS:-60}" || status=1

echo "== plain suite (build)"
(
    cd build
    QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)"
) || status=1
exit $status
