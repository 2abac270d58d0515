#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/sign-release.sh with a throw-away key: the signatures it writes
# are what gpgv accepts the way README.md tells a user to check them, and
# gpgv refuses a changed file, a signature swapped onto the other file and a
# key that is not the maker's. Without a key the release says it is unsigned
# and writes no signature.
#   signing.sh <source folder>
set -euo pipefail
source=${1:?usage: signing.sh <source folder>}
work=$(mktemp -d)
export GNUPGHOME=$work/gnupg
cleanup() {
    gpgconf --kill gpg-agent 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
mkdir -m 700 "$GNUPGHOME"
new_key() {
    gpg --batch --quiet --passphrase '' --quick-gen-key "$1" rsa2048 sign 2d 2>/dev/null
    gpg --batch --with-colons --list-keys "$1" 2>/dev/null | awk -F: '/^fpr:/ {print $10; exit}'
}
maker=$(new_key 'Velmora Softwares (test) <software@velmora.example>')
other=$(new_key 'Someone Else <someone@velmora.example>')
gpg --batch --armor --export "$maker" >"$work/velmora.asc" 2>/dev/null
gpg --batch --dearmor <"$work/velmora.asc" >"$work/velmora.gpg"

release=$work/release
archive=velmora-free-biblical-astrology-1.0.tar.xz
fresh_release() {
    rm -rf "$release"
    mkdir -p "$release"
    printf 'the source\n' | xz -c >"$release/$archive"
    printf 'the notes\n' >"$release/RELEASE-NOTES-1.0.txt"
    (cd "$release" && sha256sum "$archive" RELEASE-NOTES-1.0.txt >SHA256SUMS)
}

# Unsigned: one line, no signature.
fresh_release
out=$(env -u VELMORA_GPG_KEY bash "$source/scripts/sign-release.sh" "$release" "$archive")
[[ $(wc -l <<<"$out") == 1 && $out == *unsigned* ]] || fail "an unsigned release says: $out"
[[ -z $(find "$release" -name '*.asc') ]] || fail "an unsigned release has a signature"
echo "ok: without a key the release says in one line that it is unsigned"

# Signed with the maker's key, checked as README.md says.
VELMORA_GPG_KEY=$maker bash "$source/scripts/sign-release.sh" "$release" "$archive" >/dev/null
for file in SHA256SUMS "$archive"; do
    head -n1 "$release/$file.asc" | grep -qx -- '-----BEGIN PGP SIGNATURE-----' || fail "$file.asc is no armoured signature"
    (cd "$release" && gpgv --keyring "$work/velmora.gpg" "$file.asc" "$file" 2>/dev/null) \
        || fail "gpgv rejects the signature of $file"
done
(cd "$release" && sha256sum --quiet -c SHA256SUMS) || fail "sha256sum -c rejects the release"
echo "ok: gpgv accepts SHA256SUMS.asc and $archive.asc with the maker's public key"

# What gpgv must refuse.
cases=(
    # what|how the release is spoilt|signature|file|gpgv's status (1: bad
    # signature, 2: made by a key that is not in the keyring)
    "changed sums|echo '0000  extra' >>\"\$release/SHA256SUMS\"|SHA256SUMS.asc|SHA256SUMS|1"
    "changed source|echo more >>\"\$release/$archive\"|$archive.asc|$archive|1"
    "swapped signature|:|SHA256SUMS.asc|$archive|1"
    "another's key|VELMORA_GPG_KEY=$other bash \"$source/scripts/sign-release.sh\" \"\$release\" $archive >/dev/null|SHA256SUMS.asc|SHA256SUMS|2"
)
for row in "${cases[@]}"; do
    IFS='|' read -r what spoil signature file wanted <<<"$row"
    fresh_release
    VELMORA_GPG_KEY=$maker bash "$source/scripts/sign-release.sh" "$release" "$archive" >/dev/null
    eval "$spoil"
    status=0
    (cd "$release" && gpgv --keyring "$work/velmora.gpg" "$signature" "$file" 2>/dev/null) || status=$?
    [[ $status == "$wanted" ]] || fail "$what: gpgv gave status $status, wanted $wanted"
    echo "ok: $what: gpgv refuses it"
done
echo "PASS: signed releases"
