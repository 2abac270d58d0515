#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Packs the source archive of a commit, the one a release hands out and the
# Debian source package takes as its upstream tarball:
#   scripts/source-archive.sh <commit> <out.tar.xz>
# It is the commit's files under velmora-free-biblical-astrology-<version>/
# (the version of the commit's CMakeLists.txt), but for debian/, which
# .gitattributes keeps out: the Debian packaging is packed apart, as the
# source package's .debian.tar.xz. git archive lists them in order, each dated with the commit, and xz on one
# thread packs the same bytes the same way, so one commit always gives the
# same archive, to the byte.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
commit=${1:?usage: scripts/source-archive.sh <commit> <out.tar.xz>}
out=${2:?usage: scripts/source-archive.sh <commit> <out.tar.xz>}
version=$(git -C "$root" show "$commit:CMakeLists.txt" \
    | sed -n 's/^project(VelmoraFreeBiblicalAstrology VERSION \([0-9.]*\).*/\1/p')
[[ -n $version ]] || { echo "source-archive: no version in $commit's CMakeLists.txt" >&2; exit 1; }
git -C "$root" archive --format=tar --prefix="velmora-free-biblical-astrology-$version/" "$commit" \
    | xz -9 -T1 -c >"$out.part"
mv "$out.part" "$out"
