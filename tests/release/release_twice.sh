#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A release as a release engineer checks one, on the commit checked out:
#   - the release is reproducible: scripts/release.sh, run in a fresh clone
#     in another folder, gives the same files to the byte as a second build
#     of the same commit (on a difference the files that differ are named,
#     with diffoscope's first difference where it is installed), and
#     sha256sum -c accepts each file. The second build is, with
#     --against-checkout, the one this checkout already made (CI: the
#     package that scripts/test.sh built in build-package/ and the setup and
#     zip that scripts/windows.sh built in build-windows/); without it, a
#     second release in a second clone;
#   - it holds the six files, its bill of materials fits them and the
#     Windows zip (tests/release/check_sbom.py), and the .deb depends on
#     the Qt ABI it was built against;
#   - the source archive, unpacked where there is no git, builds and passes
#     its in-process tests;
#   - a tree with a change that is not committed is refused;
#   - two scripts/windows.sh --qt started together both succeed, the second
#     waiting for the first.
#   release_twice.sh [--against-checkout]   (from anywhere in the checkout)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
against_checkout=
case ${1:-} in
--against-checkout) against_checkout=yes ;;
"") ;;
*)
    echo "usage: release_twice.sh [--against-checkout]" >&2
    exit 2
    ;;
esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

version=$(sed -n 's/^project(VelmoraFreeBiblicalAstrology VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
deb="velmora-free-biblical-astrology_$version-1_amd64.deb"
setup="VelmoraFreeBiblicalAstrology-$version-setup.exe"
zip="VelmoraFreeBiblicalAstrology-$version-windows.zip"
# Both builds are of the commit checked out now, whatever is committed meanwhile.
commit=$(git -C "$root" rev-parse HEAD)
runs=(first second)
release_build_options=${DEB_BUILD_OPTIONS:-}
if [[ -n $against_checkout ]]; then
    # The checkout's package build ran the package's tests on this commit;
    # the release's build of it skips them, and must give the same package.
    release_build_options="${release_build_options:+$release_build_options }nocheck"
    [[ -z "$(git -C "$root" status --porcelain --untracked-files=no)" ]] \
        || fail "--against-checkout: the checkout has changes that are not committed"
    for built in "build-package/$deb" "build-windows/$setup" "build-windows/$zip"; do
        [[ -f $root/$built ]] || fail "--against-checkout: $built is missing (scripts/package.sh and scripts/windows.sh make it)"
    done
    runs=(first)
fi
for run in "${runs[@]}"; do
    git clone -q --no-hardlinks "$root" "$work/$run"
    git -C "$work/$run" checkout -q "$commit"
    echo "== release, $run run, in $work/$run"
    (cd "$work/$run" && DEB_BUILD_OPTIONS=$release_build_options scripts/release.sh >"$work/$run.log" 2>&1) || {
        tail -n 40 "$work/$run.log" >&2
        fail "the $run release failed"
    }
done
first=$work/first/dist

expected=("$deb" "$setup" "$zip" "velmora-free-biblical-astrology-$version.tar.xz" "RELEASE-NOTES-$version.txt"
    "velmora-free-biblical-astrology-$version.spdx.json")
for file in "${expected[@]}"; do
    grep -q "  $file\$" "$first/SHA256SUMS" || fail "SHA256SUMS does not list $file"
done
(cd "$first" && sha256sum -c SHA256SUMS) || fail "sha256sum -c rejects the release"
/usr/bin/python3 "$root/tests/release/check_sbom.py" "$first/velmora-free-biblical-astrology-$version.spdx.json" "$first" \
    || fail "the bill of materials does not fit the release"
echo "ok: the release's bill of materials describes every file of it and of its Windows zip"
if [[ -n $against_checkout ]]; then
    bash "$root/tests/reproducible/compare.sh" "$first" "$root/build-package" "$deb" \
        || fail "the release's package differs from the one built in this checkout"
    bash "$root/tests/reproducible/compare.sh" "$first" "$root/build-windows" "$setup" "$zip" \
        || fail "the release's Windows files differ from the ones built in this checkout"
    echo "ok: the release, built from its source archive in another folder, is the same to the byte as this checkout's build"
else
    second=$work/second/dist
    if ! cmp -s "$first/SHA256SUMS" "$second/SHA256SUMS"; then
        diff "$first/SHA256SUMS" "$second/SHA256SUMS" >&2 || true
        mapfile -t differing < <(diff <(sort "$first/SHA256SUMS") <(sort "$second/SHA256SUMS") | sed -n 's/^< [0-9a-f]*  //p')
        bash "$root/tests/reproducible/compare.sh" "$first" "$second" "${differing[@]}" || true
        fail "two releases of one commit differ"
    fi
    echo "ok: two releases of one commit, in two folders, have the same SHA256SUMS:"
fi
cat "$first/SHA256SUMS"

abi=$(dpkg-query -W -f='${Provides}' libqt6core6 | grep -o 'qt6-base-abi (= [^)]*)')
[[ ", $(dpkg-deb -f "$first/velmora-free-biblical-astrology_$version-1_amd64.deb" Depends)," == *", $abi,"* ]] \
    || fail "the .deb does not depend on $abi"
echo "ok: the .deb depends on $abi"

# The source archive on its own: no git, the in-process tests.
mkdir -p "$work/source"
tar -xJf "$first/velmora-free-biblical-astrology-$version.tar.xz" -C "$work/source"
source=$work/source/velmora-free-biblical-astrology-$version
[[ ! -e $source/.git ]] || fail "the source archive holds a git folder"
cmake -S "$source" -B "$work/source/build" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DVELMORA_WERROR=ON >/dev/null
cmake --build "$work/source/build" -j2 >"$work/source-build.log" 2>&1 || {
    tail -n 30 "$work/source-build.log" >&2
    fail "the source archive does not build"
}
(cd "$work/source/build" && GIT_DIR=/nonexistent ctest --output-on-failure --timeout 300 -E '^(e2e_|install_layout)') \
    || fail "the source archive's in-process tests fail"
echo "ok: the source archive builds and passes its in-process tests without git"

# A change that is not committed: refused, with a clear line.
git clone -q --no-hardlinks "$root" "$work/dirty"
echo "# a change" >>"$work/dirty/README.md"
if (cd "$work/dirty" && scripts/release.sh >"$work/dirty.log" 2>&1); then
    fail "a release was made from a tree with a change that is not committed"
fi
grep -q "not committed" "$work/dirty.log" || fail "the refusal does not say why: $(cat "$work/dirty.log")"
echo "ok: a tree with a change that is not committed is refused"

# Two runs on the Qt cache at once: the second waits, both succeed.
"$root/scripts/windows.sh" --qt >"$work/qt1.log" 2>&1 &
one=$!
"$root/scripts/windows.sh" --qt >"$work/qt2.log" 2>&1 &
two=$!
wait "$one" || fail "the first of two windows.sh --qt failed: $(tail -n 5 "$work/qt1.log")"
wait "$two" || fail "the second of two windows.sh --qt failed: $(tail -n 5 "$work/qt2.log")"
echo "ok: two scripts/windows.sh --qt at once both succeed$(grep -h 'waiting for another' "$work"/qt[12].log | sed 's/^/; /')"
echo "PASS: the release is reproducible, complete, checkable, buildable from its source, and one commit"
