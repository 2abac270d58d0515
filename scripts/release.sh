#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes a whole release of the commit that is checked out, into dist/ (or the
# folder given with --dist):
#   velmora-free-biblical-astrology_<version>-1_amd64.deb  the Debian package
#   VelmoraFreeBiblicalAstrology-<version>-setup.exe       the Windows setup
#   VelmoraFreeBiblicalAstrology-<version>-windows.zip     the Windows zip
#   velmora-free-biblical-astrology-<version>.tar.xz       the source
#   RELEASE-NOTES-<version>.txt                           the changelog's entry
#   velmora-free-biblical-astrology-<version>.spdx.json   the bill of materials
#   SHA256SUMS                                            for sha256sum -c
#   SHA256SUMS.asc, velmora-free-biblical-astrology-<version>.tar.xz.asc
#                      detached signatures, when a key is given (below)
# The source archive is made from the commit, not the work tree, and every
# other file is built from that archive, unpacked where there is no git: what
# is handed out is what the source builds. Every time stored is the commit's
# (SOURCE_DATE_EPOCH), so two runs on one commit give the same files to the
# byte, in any folder, at any time.
#
# A tree with changes that are not committed is refused: a release is one
# commit. The Windows files are signed when VELMORA_SIGN_PFX and
# VELMORA_SIGN_PASSWORD are set (see docs/releasing.md). SHA256SUMS and
# the source archive are signed with gpg when VELMORA_GPG_KEY names the
# maker's key (its fingerprint) in GNUPGHOME's keyring; the signatures are
# not listed in SHA256SUMS, which stays the same for two runs on one commit.
# The Debian package is the one built in a clean chroot (scripts/package.sh
# --chroot, docs/debian-package.md).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dist=$root/dist
while (($#)); do
    case $1 in
    --dist)
        dist=$(realpath -m "${2:?--dist names a folder}")
        shift 2
        ;;
    *)
        echo "usage: scripts/release.sh [--dist <folder>]" >&2
        exit 2
        ;;
    esac
done

step=
failed() {
    echo "release: FAILED while $step" >&2
}
trap 'failed' ERR

step="looking at the work tree"
cd "$root"
if ! git rev-parse --git-dir >/dev/null 2>&1; then
    echo "release: $root is no git checkout; a release is made from a commit" >&2
    exit 1
fi
if [[ -n "$(git status --porcelain --untracked-files=normal)" ]]; then
    echo "release: the work tree has changes that are not committed; a release is one commit:" >&2
    git status --short >&2
    exit 1
fi
commit=$(git rev-parse HEAD)
version=$(sed -n 's/^project(VelmoraFreeBiblicalAstrology VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[[ -n $version ]] || { echo "release: no version in CMakeLists.txt" >&2; exit 1; }
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
name=velmora-free-biblical-astrology-$version
echo "== release $version of commit $commit (dated $(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC'))"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rm -rf "$dist"
mkdir -p "$dist"

step="making the source archive"
echo "== $step"
# The same bytes for the same commit, every time (scripts/source-archive.sh);
# the Debian source package takes this very file as its upstream tarball.
"$root/scripts/source-archive.sh" "$commit" "$dist/$name.tar.xz"

step="unpacking the source archive, away from git"
tar -xJf "$dist/$name.tar.xz" -C "$work"
source=$work/$name

step="building the Debian package in a clean chroot"
echo "== $step"
# The source archive holds no debian/ (.gitattributes): the commit's, the
# work tree's as it is clean, goes beside it, and the source package is
# made of the two, with the very archive published here as its upstream
# tarball.
cp -a "$root/debian" "$source/debian"
"$source/scripts/package.sh" --chroot --orig "$dist/$name.tar.xz"
cp "$source/build-package/velmora-free-biblical-astrology_$version-1_amd64.deb" "$dist/"

step="building the Windows setup and zip"
echo "== $step"
"$source/scripts/windows.sh" --artefacts
cp "$source/build-windows/VelmoraFreeBiblicalAstrology-$version-setup.exe" \
    "$source/build-windows/VelmoraFreeBiblicalAstrology-$version-windows.zip" "$dist/"

step="writing the release notes"
{
    echo "Velmora Free Biblical Astrology $version"
    echo
    # The changelog's top entry, from the line after its heading to the
    # line before its signature.
    sed -n '2,/^ -- /p' "$source/debian/changelog" | sed '$d' | sed '/./,$!d'
    echo "Released $(date -u -d "@$SOURCE_DATE_EPOCH" +%F) from commit $commit."
    echo "Check the files with: sha256sum -c SHA256SUMS"
} >"$dist/RELEASE-NOTES-$version.txt"

step="writing the software bill of materials"
echo "== $step"
# Every file of the release and every file of the Windows zip, with what
# each holds: packaging/sbom.py.
mapfile -t qt_facts < <("$source/scripts/windows.sh" --qt-facts)
((${#qt_facts[@]} == 2))
python3 "$source/packaging/sbom.py" "$dist/$name.spdx.json" "$dist" velmora-free-biblical-astrology "$version" \
    "$commit" "${qt_facts[0]}" "${qt_facts[1]}"
touch -d "@$SOURCE_DATE_EPOCH" "$dist"/*

step="writing SHA256SUMS"
(cd "$dist" && find . -maxdepth 1 -type f ! -name SHA256SUMS -printf '%P\n' | LC_ALL=C sort \
    | xargs -d '\n' sha256sum >SHA256SUMS)
(cd "$dist" && sha256sum --quiet -c SHA256SUMS)

step="signing SHA256SUMS and the source archive"
"$root/scripts/sign-release.sh" "$dist" "$name.tar.xz"

trap - ERR
echo "== release $version of commit $commit, in $dist:"
cat "$dist/SHA256SUMS"
