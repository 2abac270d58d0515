#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds a Release Debian package of the program into build-package/ and
# checks it with lintian: any error or warning fails the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh" --package
build="$root/build-package"
# Every time the package stores is the commit's, as in a release, so that
# this build and a release's build of one commit are the same to the byte.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y "$root/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH
# No path of the build machine in what is built: two checkouts in two
# folders make the same package.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$root=." >/dev/null
cmake --build "$build" -j2
rm -f "$build"/*.deb
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/*.deb)

# --allow-root: the setup and CI run as root; lintian only reads the file.
# --fail-on error,warning: informational tags do not fail the package.
# initial-upload-closes-no-bugs: lintian takes a changelog with one entry
# for a first upload to Debian, which should close the bug that asked for
# the package. This package is handed out by its maker, not uploaded to
# Debian, so there is no such bug to close.
echo "== lintian $(basename "$deb")"
lintian --allow-root --fail-on error,warning --display-info --suppress-tags initial-upload-closes-no-bugs "$deb"
echo "lintian: no errors or warnings"

# The package is tied to the Qt it was built with (see CMakeLists.txt):
# its Depends names the ABI that this system's Qt provides, and this system
# could install it as it is.
abi=$(dpkg-query -W -f='${Provides}' libqt6core6 | grep -o 'qt6-base-abi (= [^)]*)')
[[ -n $abi ]] || { echo "this system's libqt6core6 provides no qt6-base-abi" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
[[ ", $depends," == *", $abi,"* ]] || { echo "the package depends on: $depends; wanted: $abi" >&2; exit 1; }
apt-get install --simulate --no-install-recommends "$deb" >"$build/install-check.log" 2>&1 \
    || { cat "$build/install-check.log" >&2; echo "the package could not be installed here" >&2; exit 1; }
echo "package depends on $abi, which this system's Qt provides; it installs here"
