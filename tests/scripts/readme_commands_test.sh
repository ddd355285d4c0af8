#!/usr/bin/env bash
# The README's commands in the README's order: scripts/run.sh (which builds build/ without the
# tests and starts the program with its arguments), then scripts/test.sh, which must build and
# run the whole suite whatever run.sh left in build/'s cache, and fail when a test fails or when
# no test ran. The real run.sh, test.sh and build.sh run here over a small project of their own
# that takes the same options: its program notes its arguments, its suite is one test that passes
# or fails as asked, and it has no test at all when asked. The package set-up and the fuzz runs
# are left out (they do not decide what the suite holds).
# Usage: readme_commands_test.sh SOURCE_DIR
set -euo pipefail
source=$1

fail() { echo "FAIL: $*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clone=$work/clone
mkdir -p "$clone/scripts"
for script in run.sh test.sh build.sh; do cp "$source/scripts/$script" "$clone/scripts/"; done
printf '#!/usr/bin/env bash\nexit 0\n' >"$clone/scripts/setup.sh"
printf '#!/usr/bin/env bash\nexit 0\n' >"$clone/scripts/fuzz.sh"
chmod +x "$clone"/scripts/*.sh

cat >"$clone/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(readme_commands NONE)
option(VELMOT_BUILD_TESTS "" ON)
option(VELMOT_WITH_QT "" ON)
option(VELMOT_SANITIZE "" OFF)
option(VELMOT_BUILD_TOOLS "" OFF)
option(VELMOT_BUILD_PYTHON "" OFF)
# The program: notes its arguments.
file(WRITE ${PROJECT_BINARY_DIR}/Velmot "#!/bin/sh\nprintf '%s\\n' \"$@\" > ${PROJECT_BINARY_DIR}/arguments\n")
file(CHMOD ${PROJECT_BINARY_DIR}/Velmot PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
enable_testing()
if(VELMOT_BUILD_TESTS AND NOT EXISTS ${PROJECT_SOURCE_DIR}/no-tests)
  add_test(NAME suite COMMAND sh -c "test ! -e ${PROJECT_SOURCE_DIR}/failing")
endif()
CMAKE

cd "$clone"
scripts/run.sh examples/free-fall.velmot >/dev/null 2>&1 || fail "scripts/run.sh failed"
[ "$(cat build/arguments)" = examples/free-fall.velmot ] ||
    fail "scripts/run.sh did not pass its arguments on: '$(cat build/arguments)'"
grep -qx 'VELMOT_BUILD_TESTS:BOOL=OFF' build/CMakeCache.txt || fail "run.sh built the tests"

out=$(scripts/test.sh 2>&1) || fail "scripts/test.sh failed after scripts/run.sh: $out"
grep -q '100% tests passed, 0 tests failed out of 1' <<<"$out" ||
    fail "scripts/test.sh after scripts/run.sh ran no test: $out"
for dir in build build-asan; do
    grep -qx 'VELMOT_BUILD_PYTHON:BOOL=ON' $dir/CMakeCache.txt ||
        fail "scripts/test.sh did not build the Python module in $dir"
done

touch failing
scripts/test.sh >/dev/null 2>&1 && fail "scripts/test.sh succeeded with a failing test"
rm failing

touch no-tests
scripts/test.sh >/dev/null 2>&1 && fail "scripts/test.sh succeeded with no test built"
echo "PASS"
