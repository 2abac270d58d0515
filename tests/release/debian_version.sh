#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Debian changelog's top entry is a packaging of this release: its
# upstream version (no epoch, no Debian revision, no repack suffix such as
# +dfsg) is the project's version, and it is not dated before the release.
# A tree without debian/ (the release tarball as a distribution may unpack
# it) has nothing to check: exit 77, which CTest counts as skipped.
#   debian_version.sh <source folder> <project version> <release date>
set -euo pipefail
usage="usage: debian_version.sh <source> <version> <release date>"
source=${1:?$usage}
version=${2:?$usage}
release_date=${3:?$usage}

# The upstream part of a Debian version: [epoch:]upstream[-revision], where a
# repacked tarball adds +dfsg, +ds or ~dfsg (with an optional number).
upstream_of() {
    sed -E 's/^[0-9]+://; s/-[^-]*$//; s/[+~](dfsg|ds)[0-9.]*$//' <<<"$1"
}

failed=0
# How the upstream part is read, on the forms a distribution uses.
for row in "1.0-1|1.0" "1:1.0-1|1.0" "1.0+dfsg-1|1.0" "2:1.0+dfsg1-3~bpo12+1|1.0" "1.0~ds-2|1.0" \
    "1.0|1.0" "1.0.1-1-1|1.0.1-1"; do
    IFS='|' read -r debian wanted <<<"$row"
    found=$(upstream_of "$debian")
    if [[ $found != "$wanted" ]]; then
        echo "FAIL: the upstream part of '$debian' reads as '$found', not '$wanted'" >&2
        failed=1
    fi
done

changelog=$source/debian/changelog
if [[ ! -f $changelog ]]; then
    echo "skip: $source has no debian/changelog"
    [[ $failed == 0 ]] && exit 77
    exit 1
fi

top=$(head -n1 "$changelog")
debian_version=$(sed -n 's/^[^ ]* (\([^)]*\)).*/\1/p' <<<"$top")
changelog_version=$(upstream_of "$debian_version")
trailer=$(grep -m1 '^ -- ' "$changelog")
changelog_date=$(date -u -d "$(sed 's/^ -- .*  //' <<<"$trailer")" +%F)

if [[ $changelog_version == "$version" ]]; then
    echo "ok: the changelog's top entry $debian_version packages version $version"
else
    echo "FAIL: the changelog's top entry $debian_version packages '$changelog_version', not $version" >&2
    failed=1
fi
if [[ ! $changelog_date < $release_date ]]; then
    echo "ok: the changelog's top entry ($changelog_date) is not dated before the release ($release_date)"
else
    echo "FAIL: the changelog's top entry ($changelog_date) is dated before the release ($release_date)" >&2
    failed=1
fi
exit "$failed"
