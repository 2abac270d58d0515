#!/usr/bin/env bash
# Builds the program with every test (installing what is missing) and runs
# the whole suite under CTest. Needs no display: in-process tests use Qt's
# offscreen platform and end-to-end tests start their own Xvfb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh" --tests

build="$root/build-tests"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON >/dev/null
cmake --build "$build" -j2
cd "$build"
ctest --output-on-failure --timeout 300
