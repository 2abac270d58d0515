#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The version is told once, as the project's version in CMakeLists.txt; every
# other place that names it is made from it or must agree with it. A row per
# place: where it is, and the version (or release date) found there.
#   versions.sh <source folder> <build folder> <project version>
set -euo pipefail
source=${1:?usage: versions.sh <source> <build> <version>}
build=${2:?usage: versions.sh <source> <build> <version>}
version=${3:?usage: versions.sh <source> <build> <version>}
failed=0

# The changelog's top entry: its version (upstream part) and date.
top=$(head -n1 "$source/debian/changelog")
changelog_version=$(sed -n 's/^velmora-free-biblical-astrology (\([^)-]*\)-[^)]*).*/\1/p' <<<"$top")
trailer=$(grep -m1 '^ -- ' "$source/debian/changelog")
changelog_date=$(date -u -d "$(sed 's/^ -- .*  //' <<<"$trailer")" +%F)

metainfo=$(ls "$build"/packaging/*.metainfo.xml)
manual=$build/packaging/VelmoraFreeBiblicalAstrology.1
rows=(
    # place                                   found                                                              wanted
    "the Debian changelog's top entry|$changelog_version|$version"
    "the AppStream newest release|$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)|$version"
    "the AppStream newest release's date|$(grep -m1 -o '<release [^>]*date="[^"]*"' "$metainfo" | sed 's/.*date="//; s/"$//')|$changelog_date"
    "the manual page's header|$(sed -n '1s/.*"Velmora \([^"]*\)".*/\1/p' "$manual")|$version"
    "the manual page's date|$(sed -n '1s/^\.TH [^ ]* [0-9] \([0-9-]*\) .*/\1/p' "$manual")|$changelog_date"
    "the version scripts/windows.sh gives the installer and zip|$(sed -n 's/^project(VelmoraFreeBiblicalAstrology VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")|$version"
)
for row in "${rows[@]}"; do
    IFS='|' read -r place found wanted <<<"$row"
    if [[ "$found" == "$wanted" ]]; then
        echo "ok: $place: $found"
    else
        echo "FAIL: $place says '$found', not '$wanted'" >&2
        failed=1
    fi
done

# Made from the project's version where they are configured: no version
# written out by hand in the Windows version resource, manifest or installer.
for template in packaging/windows/VelmoraFreeBiblicalAstrology.rc.in packaging/windows/VelmoraFreeBiblicalAstrology.manifest.in \
    packaging/windows/installer.nsi; do
    if grep -nE '(VERSION|Version|version)[^@$]*[" =]+[0-9]+[.,][0-9]+' "$source/$template" \
        | grep -vE '^[0-9]+:\s*(;|//|<!--)|xml version|manifestVersion|"6\.0\.0\.0"'; then
        echo "FAIL: $template writes a version out by hand (above)" >&2
        failed=1
    else
        echo "ok: $template takes the version from the build"
    fi
done
exit "$failed"
