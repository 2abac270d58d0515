#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The version is told once, as the project's version in CMakeLists.txt; every
# other place that names it is made from it or must agree with it. A row per
# place: where it is, and the version (or release date) found there.
# The Debian changelog is checked by debian_version.sh, since a tree without
# debian/ builds too.
#   versions.sh <source folder> <build folder> <project version> <release date>
set -euo pipefail
usage="usage: versions.sh <source> <build> <version> <release date>"
source=${1:?$usage}
build=${2:?$usage}
version=${3:?$usage}
release_date=${4:?$usage}
failed=0

metainfo=$(ls "$build"/packaging/*.metainfo.xml)
manual=$build/packaging/VelmoraFreeBiblicalAstrology.1
rows=(
    # place                                   found                                                              wanted
    "the AppStream newest release|$(grep -m1 -o '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)|$version"
    "the AppStream newest release's date|$(grep -m1 -o '<release [^>]*date="[^"]*"' "$metainfo" | sed 's/.*date="//; s/"$//')|$release_date"
    "the manual page's header|$(sed -n '1s/.*"Velmora \([^"]*\)".*/\1/p' "$manual")|$version"
    "the manual page's date|$(sed -n '1s/^\.TH [^ ]* [0-9] \([0-9-]*\) .*/\1/p' "$manual")|$release_date"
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
