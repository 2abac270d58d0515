#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Signs a release folder's SHA256SUMS and source archive with gpg: detached,
# armoured signatures beside them (SHA256SUMS.asc, <archive>.asc), each
# checked once made. The key is the one VELMORA_GPG_KEY names (its
# fingerprint) in GNUPGHOME's keyring; without VELMORA_GPG_KEY it says in
# one line that the release is unsigned.
#   sign-release.sh <release folder> <source archive's name>
set -euo pipefail
dist=${1:?usage: sign-release.sh <release folder> <source archive>}
archive=${2:?usage: sign-release.sh <release folder> <source archive>}
if [[ -z ${VELMORA_GPG_KEY:-} ]]; then
    echo "== unsigned: set GNUPGHOME and VELMORA_GPG_KEY (the key's fingerprint) to sign SHA256SUMS and the source archive"
    exit 0
fi
echo "== signing SHA256SUMS and $archive with $VELMORA_GPG_KEY"
for file in SHA256SUMS "$archive"; do
    [[ -f $dist/$file ]] || { echo "sign-release: $dist/$file is missing" >&2; exit 1; }
    gpg --batch --yes --quiet --local-user "$VELMORA_GPG_KEY" --armor --detach-sign \
        --output "$dist/$file.asc" "$dist/$file"
    gpg --batch --quiet --verify "$dist/$file.asc" "$dist/$file" 2>/dev/null \
        || { echo "sign-release: the signature of $file does not verify" >&2; exit 1; }
done
