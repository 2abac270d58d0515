#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The public-domain verses in the tree (engine/verses_public_domain.inc) are
# the Bible-text package's, word for word: made again from sword-text-web
# with diatheke, they are the same file. Fails with the difference when a
# text differs; skipped (exit 77) where diatheke or the package is missing
# (scripts/setup-deps.sh --tests installs both).
#   public_domain_verses.sh <source folder>
set -euo pipefail
source=${1:?usage: public_domain_verses.sh <source folder>}
command -v diatheke >/dev/null || { echo "skip: diatheke is not installed"; exit 77; }
modules=$(diatheke -b system -k modulelist 2>/dev/null || true)
grep -q '^engWEB2015eb ' <<<"$modules" || { echo "skip: sword-text-web is not installed"; exit 77; }
made=$(mktemp)
trap 'rm -f "$made"' EXIT
python3 "$source/scripts/public-domain-verses.py" "$made"
if ! diff -u "$source/engine/verses_public_domain.inc" "$made"; then
    echo "FAIL: engine/verses_public_domain.inc is not the package's text (above: - the tree, + the package);" \
        "scripts/public-domain-verses.py makes it again" >&2
    exit 1
fi
echo "ok: the twelve public-domain verses are sword-text-web's, word for word"
