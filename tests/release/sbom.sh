#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# packaging/sbom.py on a small release of stand-in files (a zip holding the
# files packaging/windows/third-party.txt lists, Qt's records of the
# libraries it bundles, written as Qt writes them, "or" and licence names
# that are no SPDX ids included):
#   - the document passes tests/release/check_sbom.py, and two runs in two
#     folders, at other times and in another time zone, give the same bytes;
#   - what the document cannot tell truly is refused with a line that says
#     why: a file the table does not list, a library nobody describes, a
#     toolchain package that is not installed, a release file missing;
#   - check_sbom.py catches a document that no longer fits its release.
# dpkg-query is a stand-in first on PATH.
#   sbom.sh <source folder>
set -euo pipefail
source=${1:?usage: sbom.sh <source folder>}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
name=velmora-free-biblical-astrology
version=1.0
commit=0123456789abcdef0123456789abcdef01234567
export SOURCE_DATE_EPOCH=1765000000

mkdir -p "$work/bin"
cat >"$work/bin/dpkg-query" <<'SH'
#!/bin/sh
[ -z "$MISSING_PACKAGE" ] || [ "$MISSING_PACKAGE" != "$3" ] || exit 1
echo "2.0-1 $3-source 2.0-1"
SH
chmod +x "$work/bin/dpkg-query"
export PATH=$work/bin:$PATH

# Qt's records: one entry per library third-party.txt names, as Qt's own
# files give them: most with an SPDX id, one with "or", one with a licence
# name that is no id, one with no id but "Public Domain".
make_notices() {
    local into=$1 leave_out=${2:-}
    mkdir -p "$into/src/3rdparty/x"
    LEAVE_OUT=$leave_out python3 - "$source/packaging/windows/third-party.txt" "$into/src/3rdparty/x" <<'PY'
import json, os, sys
from pathlib import Path
own = {"velmora", "qt", "gcc-runtime", "winpthreads", "nsis"}
words = sorted({w for line in open(sys.argv[1]) if line.strip() and not line.startswith("#")
                for w in line.split()[1:]} - own - {os.environ["LEAVE_OUT"]})
special = {
    "freetype": {"LicenseId": "FTL or GPL-2.0-only", "Version": "2.12.1"},
    "icc-sRGB-color-profile": {"LicenseId": "ICC License", "LicenseFile": "ICC.txt"},
    "md4": {"License": "Public Domain", "Copyright": "Placed in the public domain by its author."},
}
entries = [dict({"Id": w, "Name": f"The {w} library", "LicenseId": "MIT", "Version": "1.0",
                 "Copyright": f"Copyright the {w} authors", "LicenseFile": "MIT.txt"}, **special.get(w, {}))
           for w in words]
for entry in entries:
    if "License" in entry:
        del entry["LicenseId"], entry["LicenseFile"]
out = Path(sys.argv[2])
(out / "qt_attribution.json").write_text(json.dumps(entries, indent=4))
(out / "MIT.txt").write_text("Permission is hereby granted, free of charge...\n")
(out / "ICC.txt").write_text("To anyone who acknowledges that the file is provided AS IS...\n")
PY
}

# A release folder: the source archive with its LICENSES, stand-ins for the
# .deb and the setup, and a zip of every file the table lists but the
# uninstaller, plus a licence text; $2 names one more file to ship.
make_release() {
    local dist=$1 extra=${2:-}
    local stage=$work/stage-$RANDOM/VelmoraFreeBiblicalAstrology-$version
    mkdir -p "$dist" "$stage/licenses" "$work/tree/$name-$version/LICENSES"
    echo "GPL text" >"$work/tree/$name-$version/LICENSES/GPL-3.0-or-later.txt"
    echo "CC text" >"$work/tree/$name-$version/LICENSES/CC-BY-SA-4.0.txt"
    echo "the notice" >"$work/tree/$name-$version/LICENSES/LicenseRef-verbatim-notice.txt"
    echo "quotations" >"$work/tree/$name-$version/LICENSES/LicenseRef-Quoted-Scripture.txt"
    tar -C "$work/tree" -cJf "$dist/$name-$version.tar.xz" "$name-$version"
    echo "a deb" >"$dist/${name}_$version-1_amd64.deb"
    echo "a setup" >"$dist/VelmoraFreeBiblicalAstrology-$version-setup.exe"
    while read -r file _; do
        [[ -z $file || $file == \#* || $file == Uninstall.exe ]] && continue
        mkdir -p "$(dirname "$stage/$file")"
        echo "the bytes of $file" >"$stage/$file"
    done <"$source/packaging/windows/third-party.txt"
    echo "licence" >"$stage/licenses/LICENSE.txt"
    echo "quotations" >"$stage/licenses/LicenseRef-Quoted-Scripture.txt"
    [[ -z $extra ]] || echo "unlisted" >"$stage/$extra"
    (cd "$(dirname "$stage")" && find "$(basename "$stage")" | LC_ALL=C sort | zip -q -X -@ "$dist/VelmoraFreeBiblicalAstrology-$version-windows.zip")
}

sbom() {
    local dist=$1 notices=$2
    python3 "$source/packaging/sbom.py" "$dist/$name-$version.spdx.json" "$dist" "$name" "$version" "$commit" \
        "$notices" "qt6-base 6.4.2+dfsg-10"
}
check() {
    /usr/bin/python3 "$source/tests/release/check_sbom.py" "$@"
}

# A release, twice.
make_notices "$work/notices"
make_release "$work/one"
sbom "$work/one" "$work/notices" || fail "sbom.py failed on a whole release"
check "$work/one/$name-$version.spdx.json" "$work/one" || fail "the document does not fit its release"
echo "ok: the document of a release passes the check"
mkdir -p "$work/two"
cp -r "$work/one/." "$work/two/"
rm "$work/two/$name-$version.spdx.json"
touch -d '2031-01-01' "$work/two"/*
TZ=Pacific/Kiritimati sbom "$work/two" "$work/notices"
cmp "$work/one/$name-$version.spdx.json" "$work/two/$name-$version.spdx.json" \
    || fail "two documents of one release differ"
echo "ok: two runs, in two folders, at other times and in another time zone, give the same document"

# What cannot be told truly is refused. Each row: what is wrong, how to
# make it, and the words of the refusal.
refuse() {
    local what=$1 want=$2
    shift 2
    local dist=$work/refused-$RANDOM out
    if out=$("$@" "$dist" 2>&1); then
        fail "$what: sbom.py wrote a document"
    fi
    [[ $out == *"$want"* ]] || fail "$what: the refusal says \"$out\", not \"$want\""
    [[ ! -e $dist/$name-$version.spdx.json ]] || fail "$what: a document was left behind"
    echo "ok: $what is refused"
}
unlisted() { make_release "$1" extra.dll && sbom "$1" "$work/notices"; }
undescribed() { make_notices "$work/notices-less" zlib && make_release "$1" && sbom "$1" "$work/notices-less"; }
uninstalled() { make_release "$1" && MISSING_PACKAGE=mingw-w64-x86-64-dev sbom "$1" "$work/notices"; }
incomplete() { make_release "$1" && rm "$1"/*.deb && sbom "$1" "$work/notices"; }
refuse "a shipped file third-party.txt does not list" "extra.dll, which third-party.txt does not list" unlisted
refuse "a library no record describes" "names zlib, which no qt_attribution.json describes" undescribed
refuse "a toolchain package that is not installed" "mingw-w64-x86-64-dev is not installed" uninstalled
refuse "a release without its .deb" "_amd64.deb is missing" incomplete

# The check catches a document that no longer fits: a zip rebuilt with one
# file changed, and a licence that is no SPDX expression.
mkdir -p "$work/changed"
cp -r "$work/one/." "$work/changed/"
(cd "$work/changed" && mkdir x && cd x && unzip -q ../*.zip && echo changed >>VelmoraFreeBiblicalAstrology-$version/Qt6Gui.dll \
    && rm ../*.zip && zip -q -r -X "../VelmoraFreeBiblicalAstrology-$version-windows.zip" . && cd .. && rm -r x)
out=$(check "$work/changed/$name-$version.spdx.json" "$work/changed") && fail "the check passed a zip that changed"
[[ $out == *"checksums of ./Qt6Gui.dll"* && $out == *"verification code"* && $out == *"SHA-256 of VelmoraFree"* ]] \
    || fail "the check says of a changed zip: $out"
echo "ok: the check finds the changed file, the zip's code and its sum"
sed 's/"licenseDeclared": "LicenseRef-icc-license"/"licenseDeclared": "ICC License"/' "$work/one/$name-$version.spdx.json" >"$work/raw.json"
out=$(check "$work/raw.json" "$work/one") && fail "the check passed a licence that is no SPDX expression"
[[ $out == *"ICC License"* ]] || fail "the check says of a raw licence name: $out"
echo "ok: the check finds a licence that is no SPDX expression"
