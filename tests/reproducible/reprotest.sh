#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package twice with reprotest, the second time with as
# much of the build's surroundings changed as works on this machine, and
# fails when the two packages differ. Varied: the environment, the build
# path, the kernel reported, address space randomisation, the number of
# CPUs, the home folder, the locale, the exec path, the time zone and the
# umask. Not varied: the clock, the user and group and the file order. The
# in-process tests are not run in these two builds: scripts/test.sh and the
# package build run them.
#   reprotest.sh [<work folder>]    (default: build-reprotest/ in the checkout)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/scripts/setup-deps.sh" --debian
work=${1:-$root/build-reprotest}
package=$(dpkg-parsechangelog -l "$root/debian/changelog" -SSource)
rm -rf "$work"
mkdir -p "$work/$package"
tar -C "$root" --exclude='./build*' --exclude=./dist --exclude=./.git -cf - . | tar -C "$work/$package" -xf -
cd "$work/$package"
reprotest --verbosity 0 --store-dir "$work/store" \
    --vary=-time,-user_group,-fileordering,-domain_host \
    'DEB_BUILD_OPTIONS="nocheck parallel=2" dpkg-buildpackage -b --no-sign' '../*.deb' -- null \
    >"$work/reprotest.log" 2>&1 || {
    tail -n 60 "$work/reprotest.log" >&2
    echo "FAIL: reprotest: the two builds of the package differ (or one failed); see $work/reprotest.log" >&2
    exit 1
}
tail -n 5 "$work/reprotest.log"
echo "ok: reprotest built the package twice under changed surroundings and got the same files"
