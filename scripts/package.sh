#!/usr/bin/env bash
# Builds a Release Debian package of the program into build-package/ and
# checks it with lintian: any error or warning fails the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh" --package
build="$root/build-package"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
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
