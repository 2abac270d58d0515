#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the program with every test (installing what is missing) and runs
# the whole suite under CTest twice: as built normally, then built with
# AddressSanitizer and UndefinedBehaviorSanitizer, where any report fails
# the run. In between it builds the Debian package from debian/ in a clean
# chroot and checks it (lintian, blhc, hardening-check, autopkgtest), and
# reprotest builds it twice under changed surroundings.
# Needs no display: in-process tests use Qt's offscreen platform and
# end-to-end tests start their own Xvfb or headless weston.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh" --tests

# Runs a step and says how long it took.
timed() {
    local from=$SECONDS
    "$@"
    echo "== took $(((SECONDS - from) / 60)) min $(((SECONDS - from) % 60)) s: $*"
}

run_suite() {
    local build=$1
    shift
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DVELMORA_WERROR=ON "$@" >/dev/null
    timed cmake --build "$build" -j2
    (cd "$build" && timed ctest --output-on-failure --timeout 300)
}

echo "== every file's copyright and licence (reuse lint) =="
timed reuse --root "$root" lint

echo "== the suite =="
run_suite "$root/build-tests"

echo "== the Debian package, built in a clean chroot and checked =="
timed "$root/scripts/package.sh" --chroot

echo "== the Debian package, reproducible under reprotest =="
timed "$root/tests/reproducible/reprotest.sh"

echo "== the same suite under AddressSanitizer and UndefinedBehaviorSanitizer =="
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_suite "$root/build-asan" -DVELMORA_SANITIZE=ON
