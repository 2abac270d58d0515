#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Signs one Windows file in place with the maker's certificate:
#   VELMORA_SIGN_PFX       the certificate and its key, a PKCS#12 file
#   VELMORA_SIGN_PASSWORD  its password
# The password goes to the signing tool on its standard input, never on a
# command line or into a log. The signing time is the commit's
# (SOURCE_DATE_EPOCH), so a signed build is as reproducible as an unsigned one.
# Without a time-stamping server (none is reached from here) the signature
# holds as long as the certificate does.
set -euo pipefail
file=${1:?usage: sign-windows.sh <file>}
: "${VELMORA_SIGN_PFX:?VELMORA_SIGN_PFX names no certificate}"
time=()
[[ -n ${SOURCE_DATE_EPOCH:-} ]] && time=(-time "$SOURCE_DATE_EPOCH")
# The signing tool writes only to a file that is not there yet.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
printf '%s' "${VELMORA_SIGN_PASSWORD:-}" | osslsigncode sign -pkcs12 "$VELMORA_SIGN_PFX" -readpass - \
    -n "Velmora Free Biblical Astrology" -h sha256 "${time[@]}" -in "$file" -out "$scratch/signed" >"$scratch/log" 2>&1 \
    || { cat "$scratch/log" >&2; echo "sign-windows.sh: could not sign $file" >&2; exit 1; }
mv -f "$scratch/signed" "$file"
