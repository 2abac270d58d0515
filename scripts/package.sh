#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package from debian/ into build-package/ and checks it:
#   scripts/package.sh           on this machine: dpkg-buildpackage -b, as
#                                after mk-build-deps -i
#   scripts/package.sh --chroot [--orig <tarball>]
#                                the source package, then the binary built
#                                from it by sbuild in a clean chroot that
#                                mmdebstrap makes from this machine's apt
#                                entries (kept in ~/.cache/velmora, made
#                                again when those entries change); blhc
#                                reads its build log and autopkgtest runs
#                                debian/tests against the package installed
#                                here
# The source package's upstream tarball is the release's source archive, to
# the byte: the one given with --orig (scripts/release.sh gives the one it
# publishes), or else the one scripts/source-archive.sh packs of the commit
# checked out (as a release of it would), with debian/ from this tree.
# Either way lintian --pedantic finds no error or warning, hardening-check
# says yes to all on the program, the package depends on the Qt ABI it was
# built against and installs here. DEB_BUILD_OPTIONS=nocheck skips the
# in-process tests at build time and autopkgtest.
# docs/debian-package.md tells more.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
mode=host
orig=
while (($#)); do
    case $1 in
    --chroot)
        mode=chroot
        shift
        ;;
    --orig)
        orig=$(realpath "${2:?--orig names the source archive of a release}")
        shift 2
        ;;
    *)
        echo "usage: scripts/package.sh [--chroot [--orig <tarball>]]" >&2
        exit 2
        ;;
    esac
done
[[ -z $orig || $mode == chroot ]] || { echo "package.sh: --orig goes with --chroot" >&2; exit 2; }
if [[ $mode == chroot ]]; then
    "$root/scripts/setup-deps.sh" --debian
else
    "$root/scripts/setup-deps.sh" --package
fi

# Runs a step, says how long it took and passes on how it ended.
timed() {
    local from=$SECONDS status=0
    "$@" || status=$?
    echo "== took $(((SECONDS - from) / 60)) min $(((SECONDS - from) % 60)) s: ${*:1:3}"
    return "$status"
}
# Runs a command with everything it prints going to a log.
logged() {
    local log=$1
    shift
    "$@" >"$log" 2>&1
}

build=$root/build-package
package=$(dpkg-parsechangelog -l "$root/debian/changelog" -SSource)
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -SVersion)
upstream=${version%-*}
# Every time the package stores is the commit's, as in a release, so that
# this build and a release's build of one commit are the same to the byte;
# without git (an unpacked source archive) the release sets it, and failing
# that it is the changelog's, as dpkg-buildpackage would take.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
        SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$root/debian/changelog" -STimestamp)
    fi
fi
export SOURCE_DATE_EPOCH

# Two jobs at most: the machine is shared.
[[ " ${DEB_BUILD_OPTIONS:-} " == *" parallel="* ]] || export DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=2"

# dpkg-buildpackage writes beside the source folder: a copy of the tree
# inside build-package/ keeps everything it makes there.
rm -rf "$build"
source=$build/$package-$upstream
mkdir -p "$source"
if [[ $mode == host ]]; then
    tar -C "$root" --exclude='./build*' --exclude=./dist --exclude=./.git -cf - . | tar -C "$source" -xf -
fi

if [[ $mode == host ]]; then
    timed bash -c 'cd "$1" && dpkg-buildpackage -us -uc -b >"$2" 2>&1 || { tail -n 60 "$2" >&2; exit 1; }' \
        _ "$source" "$build/build.log"
    changes=$(ls "$build"/*.changes)
else
    "$root/scripts/clean-chroot.sh" >/dev/null
    tarball=$("$root/scripts/clean-chroot.sh" --path)
    # The upstream tarball is the release's source archive, byte for byte,
    # in the place a 3.0 (quilt) source package wants it. It holds no
    # debian/: the source package's debian/ is this tree's, which
    # dpkg-source packs apart as the .debian.tar.xz.
    upstream_tarball=$build/${package}_$upstream.orig.tar.xz
    if [[ -n $orig ]]; then
        cp "$orig" "$upstream_tarball"
    elif git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
        if [[ -n "$(git -C "$root" status --porcelain --untracked-files=no -- . ':!debian')" ]]; then
            echo "package.sh: changes outside debian/ that are not committed are not built:" \
                "the upstream tarball is the commit's source archive" >&2
        fi
        "$root/scripts/source-archive.sh" HEAD "$upstream_tarball"
    else
        echo "package.sh: no git here: give the release's source archive with --orig" >&2
        exit 2
    fi
    tar -xJf "$upstream_tarball" -C "$source" --strip-components=1
    [[ -f $source/CMakeLists.txt ]] || { echo "package.sh: $upstream_tarball is no source archive of $upstream" >&2; exit 1; }
    [[ ! -e $source/debian ]] || { echo "package.sh: the upstream tarball holds a debian/" >&2; exit 1; }
    cp -a "$root/debian" "$source/debian"
    # When the files of debian/ were last changed in this work tree is no part
    # of the package: they get the commit's time, as the source archive's
    # files have, so that this build and a release's are the same to the byte.
    find "$source/debian" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    (cd "$source" && dpkg-buildpackage -S -us -uc -d >"$build/source.log" 2>&1) || { cat "$build/source.log" >&2; exit 1; }
    dsc=$build/${package}_$version.dsc
    # The .dsc names the upstream tarball by the release's own SHA-256.
    wanted=$(sha256sum "${orig:-$upstream_tarball}" | cut -d' ' -f1)
    named=$(sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]\{64\}\) [0-9]* '"${package}_$upstream"'\.orig\.tar\.xz$/\1/p' "$dsc")
    [[ $named == "$wanted" ]] || { echo "package.sh: $(basename "$dsc") names the upstream tarball $named, not $wanted" >&2; exit 1; }
    echo "== $(basename "$dsc") names the upstream tarball by the release archive's SHA-256 $wanted"
    echo "== sbuild $(basename "$dsc") in a clean chroot"
    # The nocheck option reaches the build inside the chroot as well.
    # The chroot is Debian 12's; the upload names the changelog's distribution.
    timed logged "$build/build.log" sbuild --chroot-mode=unshare --chroot="$tarball" \
        --dist="$(dpkg-parsechangelog -l "$root/debian/changelog" -SDistribution)" --build-dir="$build" \
        --no-run-lintian --no-run-piuparts --no-run-autopkgtest --no-apt-upgrade --no-apt-distupgrade \
        --source --nolog "$dsc" || {
        # The first errors, then how the build ended.
        grep -E -A4 'CMake Error|: error|Errors while running CTest|Unmet build dependencies' "$build/build.log" | head -n 40 >&2
        tail -n 15 "$build/build.log" >&2
        echo "the package did not build in the clean chroot; the whole log is $build/build.log" >&2
        exit 1
    }
    changes=$build/${package}_${version}_source+amd64.changes
    [[ -f $changes ]] || changes=$(ls "$build"/*_amd64.changes)
fi
deb=$build/${package}_${version}_amd64.deb
[[ -f $deb ]] || { echo "no $(basename "$deb") was built" >&2; exit 1; }

# --allow-root: the setup and CI run as root; lintian only reads the files.
# --fail-on error,warning: informational and pedantic tags are shown, but
# only errors and warnings fail the package.
# initial-upload-closes-no-bugs: lintian takes a changelog with one entry
# for a first upload to Debian, which should close the bug that asked for
# the package. This package is handed out by its maker, not uploaded to
# Debian, so there is no such bug to close.
echo "== lintian --pedantic $(basename "$changes")"
lintian --allow-root --pedantic --display-info --fail-on error,warning \
    --suppress-tags initial-upload-closes-no-bugs "$changes"
echo "lintian: no errors or warnings"

# Every hardening feature that Debian 12's dpkg-buildflags gives with
# hardening=+all is in the program: PIE, stack protector, fortify, RELRO and
# immediate binding. Control-flow protection, which this hardening-check
# also looks for, no program linked on Debian 12 can be marked with: the C
# library's start files (Scrt1.o, crti.o, crtn.o) carry no IBT or SHSTK
# property, so the linker drops the mark even when every object of the
# program is compiled with -fcf-protection (ld -z cet-report=warning names
# them). Stack clash protection it reports, but only as unknown when no
# frame is large.
mkdir -p "$build/unpacked"
dpkg-deb -x "$deb" "$build/unpacked"
hardening-check --nocfprotection "$build/unpacked/usr/bin/VelmoraFreeBiblicalAstrology"

# The package is tied to the Qt it was built with (debian/control): its
# Depends names the ABI that this system's Qt provides, and this system
# could install it as it is.
abi=$(dpkg-query -W -f='${Provides}' libqt6core6 | grep -o 'qt6-base-abi (= [^)]*)')
[[ -n $abi ]] || { echo "this system's libqt6core6 provides no qt6-base-abi" >&2; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
[[ ", $depends," == *", $abi,"* ]] || { echo "the package depends on: $depends; wanted: $abi" >&2; exit 1; }
apt-get install --simulate --no-install-recommends "$deb" >"$build/install-check.log" 2>&1 \
    || { cat "$build/install-check.log" >&2; echo "the package could not be installed here" >&2; exit 1; }
echo "package depends on $abi, which this system's Qt provides; it installs here"

if [[ $mode == chroot ]]; then
    # Every compiler and linker line of the build log carries the flags
    # dpkg-buildflags gives.
    echo "== blhc on the build log"
    blhc --all --debian "$build/build.log"
    echo "blhc: every compiler and linker line has the hardening flags"
    if [[ " ${DEB_BUILD_OPTIONS:-} " == *" nocheck "* ]]; then
        echo "== autopkgtest not run: DEB_BUILD_OPTIONS has nocheck"
        exit 0
    fi
    echo "== autopkgtest: debian/tests against the installed package"
    status=0
    timed logged "$build/autopkgtest.log" autopkgtest --output-dir "$build/autopkgtest" "$deb" "$source" -- null \
        || status=$?
    # What each test printed ends in its verdict line.
    grep -E '^(ok|FAIL|PASS):|^[a-z0-9-]+ +(PASS|FAIL|SKIP|FLAKY)' "$build/autopkgtest.log"
    if ((status != 0)); then
        # What the failing tests said on stderr.
        for said in "$build"/autopkgtest/*-stderr; do
            [[ -s $said ]] && { echo "--- $(basename "$said"):"; tail -n 20 "$said"; } >&2
        done
        echo "autopkgtest failed (status $status); the whole log is $build/autopkgtest.log" >&2
        exit 1
    fi
fi
