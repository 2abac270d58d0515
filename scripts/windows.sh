#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows edition, cross-built on Debian 12 and tested under Wine.
#
#   scripts/windows.sh              everything: Qt for Windows (once), the
#                                   program, its tests under Wine, the setup
#                                   and the zip, the installer's and the
#                                   single-copy guard's end-to-end tests and
#                                   a signed build checked. That two
#                                   builds of one commit are the same to the
#                                   byte is the release check's to show
#                                   (tests/release/release_twice.sh), which
#                                   compares a release with this build
#   scripts/windows.sh --artefacts  only the program, the setup and the zip
#   scripts/windows.sh --qt         only Qt for Windows
#   scripts/windows.sh --qt-facts   where the built Qt keeps the notices of
#                                   its source, and which Debian source
#                                   package it was built from (two lines,
#                                   for the release's bill of materials)
#
# Signing: with VELMORA_SIGN_PFX (a PKCS#12 file) and VELMORA_SIGN_PASSWORD
# (its password) in the environment, the executable, the setup and the
# uninstaller are signed (scripts/sign-windows.sh); without them the build
# is unsigned and says so.
#
# Qt 6.4.2 for MinGW-w64 is built from Debian's own source package once, into
# ${XDG_CACHE_HOME:-~/.cache}/velmora/qt-6.4.2-mingw; a finished build carries
# a stamp naming how it was configured and is reused from then on. An
# interrupted build resumes where it stopped. One run at a time works on the
# cache: a second waits for the first and then reuses what it built. The
# artefacts land in build-windows/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora
qt=$cache/qt-6.4.2-mingw
qt_work=$cache/qt-6.4.2-mingw-work
qt_source="qt6-base 6.4.2+dfsg-10"
jobs=2
mode=${1:-all}
case $mode in all | --artefacts | --qt) ;;
--qt-facts)
    [[ -f $qt/.velmora-built && -d $qt/share/velmora-qt-notices ]] \
        || { echo "windows.sh: no Qt for Windows is built in $qt yet" >&2; exit 1; }
    printf '%s\n' "$qt/share/velmora-qt-notices" "$qt_source"
    exit 0
    ;;
*)
    echo "usage: scripts/windows.sh [--artefacts | --qt | --qt-facts]" >&2
    exit 2
    ;;
esac

as_root() {
    if [[ $(id -u) -eq 0 ]]; then
        "$@"
    else
        sudo "$@"
    fi
}

# Debian ships Qt's source, not Qt for Windows. This machine's apt sources
# have only binary entries: add the matching source entries, taken from the
# machine's own Debian entries, for as long as the download needs them.
fetch_qt_source() {
    local into=$1 list=/etc/apt/sources.list.d/velmora-qt-source.sources
    if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
        local entries
        entries=$(cat /etc/apt/sources.list.d/*.sources 2>/dev/null | sed 's/^Types: deb$/Types: deb-src/')
        if [[ -z $entries && -f /etc/apt/sources.list ]]; then
            entries=$(sed -n 's/^deb \(.*\)$/Types: deb-src\nURIs: \1/p' /etc/apt/sources.list)
        fi
        [[ -n $entries ]] || { echo "No Debian apt entry to derive a source entry from" >&2; return 1; }
        printf '%s\n' "$entries" | as_root tee "$list" >/dev/null
        as_root apt-get update -qq
        (cd "$into" && apt-get source -qq "${qt_source/ /=}") || { as_root rm -f "$list"; return 1; }
        as_root rm -f "$list"
    else
        (cd "$into" && apt-get source -qq "${qt_source/ /=}")
    fi
}

# Only what the program and its tests use: Core, Gui, Widgets and Test, the
# windows and offscreen platforms and the jpeg image format. Fusion, the style
# the program picks, is part of Widgets. Qt's platform plugin for Windows of
# this version needs OpenGL to compile, and Direct2D left on (without it the
# plugin still expects Gui's DirectWrite font database, which is then not
# built); Debian's source lacks the tablet header. Every third-party library
# is Qt's bundled one: the Windows side has none of its own.
qt_flags=(
    -DBUILD_SHARED_LIBS=ON -DCMAKE_BUILD_TYPE=Release -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
    -DFEATURE_opengl=ON -DINPUT_opengl=desktop -DFEATURE_tabletevent=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_gif=OFF -DFEATURE_ico=OFF -DFEATURE_style_windowsvista=OFF
    -DFEATURE_pkg_config=OFF -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF
    -DFEATURE_system_pcre2=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
)

# Keeps Qt's licence texts and its record of the libraries it bundles
# (qt_attribution.json and the files they name) beside the built Qt, for
# the licenses folder of what ships.
keep_qt_notices() {
    local src=$1 into=$qt/share/velmora-qt-notices
    rm -rf "$into.part"
    mkdir -p "$into.part"
    (
        cd "$src"
        {
            find LICENSES -type f
            find src -name qt_attribution.json
            python3 - <<'PY'
import json, os, pathlib
for path in pathlib.Path("src").rglob("qt_attribution.json"):
    data = json.loads(path.read_text(encoding="utf-8"), strict=False)
    for entry in data if isinstance(data, list) else [data]:
        for name in entry.get("LicenseFile", "").split(","):
            file = os.path.normpath(path.parent / name.strip())
            if name.strip() and os.path.isfile(file):
                print(file)
PY
        } | LC_ALL=C sort -u | tar -cf - -T - | tar -xf - -C "$into.part"
    )
    rm -rf "$into"
    mv "$into.part" "$into"
}

build_qt() {
    local toolchain=$root/packaging/windows/mingw-w64-toolchain.cmake
    local wanted
    wanted="qt6-base 6.4.2 ${qt_flags[*]} toolchain $(sha256sum <"$toolchain" | cut -c1-16)"
    if [[ -f $qt/.velmora-built && $(cat "$qt/.velmora-built") == "$wanted" ]]; then
        echo "== Qt for Windows: reusing $qt =="
        if [[ ! -d $qt/share/velmora-qt-notices ]]; then
            # A Qt built before its notices were kept: only the source's
            # notices are needed, not another build.
            local notices_work
            notices_work=$(mktemp -d)
            fetch_qt_source "$notices_work"
            keep_qt_notices "$(find "$notices_work" -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n1)"
            rm -rf "$notices_work"
        fi
        return
    fi
    echo "== Qt for Windows: building into $qt (about half an hour on two cores) =="
    # A build configured otherwise cannot be resumed.
    if [[ ! -f $qt_work/configured || $(cat "$qt_work/configured") != "$wanted" ]]; then
        rm -rf "$qt" "$qt_work/build" "$qt_work/configured"
    fi
    # Not finished until the stamp is written again at the end.
    rm -f "$qt/.velmora-built"
    mkdir -p "$qt" "$qt_work"
    local src
    src=$(find "$qt_work" -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n1)
    if [[ -z $src || ! -f $src/.velmora-unpacked ]]; then
        rm -rf "$qt_work"/qt6-base*
        fetch_qt_source "$qt_work"
        src=$(find "$qt_work" -maxdepth 1 -type d -name 'qt6-base-6.4.2*' | head -n1)
        [[ -n $src ]] || { echo "Debian's qt6-base source is not version 6.4.2" >&2; return 1; }
        touch "$src/.velmora-unpacked"
    fi
    # The installed Qt keeps the path of its toolchain file, so the file lives
    # in the cache beside it, not in a work tree that may go away.
    local log=$qt_work/build.log
    if [[ ! -f $qt_work/configured ]]; then
        cp "$toolchain" "$qt/mingw-w64-toolchain.cmake"
        if ! cmake -G Ninja -S "$src" -B "$qt_work/build" \
            -DCMAKE_TOOLCHAIN_FILE="$qt/mingw-w64-toolchain.cmake" -DCMAKE_INSTALL_PREFIX="$qt" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
            "${qt_flags[@]}" >"$log" 2>&1; then
            tail -n 40 "$log" >&2
            return 1
        fi
        echo "$wanted" >"$qt_work/configured"
    fi
    if ! nice -n 10 cmake --build "$qt_work/build" -j "$jobs" >>"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "Building Qt failed; the whole log is $log" >&2
        return 1
    fi
    cmake --install "$qt_work/build" >>"$log" 2>&1
    keep_qt_notices "$src"
    echo "$wanted" >"$qt/.velmora-built"
    # The work folder is only for resuming; a finished Qt needs none of it.
    rm -rf "$qt_work"
}

"$root/scripts/setup-deps.sh" --windows

# One run at a time builds or reads the cached Qt: two builds in one
# folder would spoil each other's files.
mkdir -p "$cache"
exec 9>"$cache/.lock"
if ! flock -n 9; then
    echo "== waiting for another scripts/windows.sh, which is using $cache =="
    flock 9
fi
qt_from=$SECONDS
build_qt
echo "== took $(((SECONDS - qt_from) / 60)) min $(((SECONDS - qt_from) % 60)) s: Qt for Windows"
[[ $mode == --qt ]] && exit 0

version=$(sed -n 's/^project(VelmoraFreeBiblicalAstrology VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
publisher=$(sed -n 's/^set(CPACK_PACKAGE_VENDOR "\(.*\)")$/\1/p' "$root/CMakeLists.txt")
# Every time a tool stores (file times in the zip, rcc's resource times, the
# PE header's time stamp) is the time of the commit, so that two builds of
# one commit are the same to the byte.
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null || stat -c %Y "$root/CMakeLists.txt")
fi
export SOURCE_DATE_EPOCH
signing=
if [[ -n ${VELMORA_SIGN_PFX:-} ]]; then
    [[ -f $VELMORA_SIGN_PFX ]] || { echo "VELMORA_SIGN_PFX names no file" >&2; exit 1; }
    signing=yes
fi

# Configures and builds the program from source tree $1 in folder $2; $3 is
# ON to build the tests too.
build_program() {
    local source=$1 build=$2 tests=$3
    # No path of the build machine in what is built.
    "$qt/bin/qt-cmake" -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING="$tests" -DVELMORA_WERROR=ON \
        -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$source=." >/dev/null
    nice -n 10 cmake --build "$build" -j "$jobs"
}

# Makes the setup and the zip of the build in folder $1 (from source tree
# $2) into folder $3: every file as installed, stripped, with its licences,
# signed when a certificate is given, dated with the commit's time. $4, if
# given, is another version to call it, and the files after it ship too, in
# the program's folder (the older version of the installer's upgrade test).
package() {
    local build=$1 source=$2 out=$3 release=${4:-$version}
    local extra=("${@:5}")
    local stage=$out/VelmoraFreeBiblicalAstrology-$release
    local setup=$out/VelmoraFreeBiblicalAstrology-$release-setup.exe
    local portable=$out/VelmoraFreeBiblicalAstrology-$release-windows.zip
    rm -rf "$stage" "$setup" "$portable"
    mkdir -p "$out"
    cmake --install "$build" --prefix "$stage" --strip >/dev/null
    ((${#extra[@]} == 0)) || cp "${extra[@]}" "$stage/"
    # The DLLs come with their symbol tables, which nothing on a user's machine
    # reads: the C++ runtime alone shrinks from over 20 MB to 2.
    find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
    python3 "$source/packaging/windows/licenses.py" "$stage/licenses" "$qt/share/velmora-qt-notices" \
        "$release" "$qt_source" "${qt_flags[*]}"
    local sign=()
    if [[ -n $signing ]]; then
        bash "$source/scripts/sign-windows.sh" "$stage/VelmoraFreeBiblicalAstrology.exe"
        sign=(-DSIGN="bash $source/scripts/sign-windows.sh \"%1\"")
    fi
    find "$stage" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
    mapfile -t files < <(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
    mapfile -t folders < <(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
    {
        echo '!macro FILES_INSTALL'
        local dir=/ here f d
        for f in "${files[@]}"; do
            here=$(dirname "$f")
            [[ $here == . ]] && here=
            if [[ $here != "$dir" ]]; then
                echo "    SetOutPath \"\$INSTDIR${here:+\\${here//\//\\}}\""
                dir=$here
            fi
            echo "    File \"$stage/$f\""
        done
        echo '    SetOutPath "$INSTDIR"'
        echo '!macroend'
        echo '!macro FILES_REMOVE'
        for f in "${files[@]}"; do
            echo "    Delete \"\$INSTDIR\\${f//\//\\}\""
            echo "    IfFileExists \"\$INSTDIR\\${f//\//\\}\" 0 +2"
            echo "        StrCpy \$FailedFiles \"\$FailedFiles\$\\r\$\\n\$INSTDIR\\${f//\//\\}\""
        done
        for d in "${folders[@]}"; do echo "    RMDir \"\$INSTDIR\\${d//\//\\}\""; done
        echo '!macroend'
    } >"$out/installer-files.nsh"
    local hosts
    hosts=$(sed -n 's/^VELMORA_\(MAIN\|PRODUCT\)_SITE_HOST:STRING=\(.*\)$/\1 \2/p' "$build/CMakeCache.txt")
    makensis -V2 -DVERSION="$release" -DPUBLISHER="$publisher" -DFILES="$out/installer-files.nsh" \
        -DICON="$source/resources/icons/velmora.ico" -DLICENSE="$stage/licenses/LICENSE.txt" \
        -DHOME_URL="https://$(sed -n 's/^MAIN //p' <<<"$hosts")/" \
        -DHELP_URL="https://$(sed -n 's/^PRODUCT //p' <<<"$hosts")/velmora-free-biblical-astrology-help.html" \
        "${sign[@]}" -DOUTFILE="$setup" "$source/packaging/windows/installer.nsi"
    # Entries in name order, every one with the commit's time, no extra
    # attributes: the same zip from the same files.
    (cd "$out" && find "$(basename "$stage")" | LC_ALL=C sort | TZ=UTC zip -q -X -D -@ "$portable")
    touch -d "@$SOURCE_DATE_EPOCH" "$setup" "$portable"
}

build=$root/build-windows
echo "== the program for Windows =="
build_program "$root" "$build" "$([[ $mode == all ]] && echo ON || echo OFF)"
[[ -n $signing ]] || echo "== no VELMORA_SIGN_PFX given: the Windows artefacts are not signed =="
package "$build" "$root" "$build"
setup=$build/VelmoraFreeBiblicalAstrology-$version-setup.exe
portable=$build/VelmoraFreeBiblicalAstrology-$version-windows.zip
if [[ $mode == --artefacts ]]; then
    ls -l "$setup" "$portable"
    exit 0
fi

# Wine, as the tests use it: the build's own prefix, no Mono or Gecko
# installer prompts, no debug chatter, an X display of its own for what
# opens a window. The Wine server goes at the end.
source "$root/scripts/private-display.sh"
scratch=$(mktemp -d)
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
finish() {
    wineserver -k 2>/dev/null || true
    [[ -n ${XVFB_PID:-} ]] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$scratch"
}
trap finish EXIT
start_private_display "$scratch" || { echo "Xvfb did not start" >&2; exit 1; }
# Making a prefix may end in an error about 32-bit Windows, which Debian's
# 64-bit Wine does not run and nothing here needs; the prefix is made.
timeout 300 wineboot -i || [[ -f $WINEPREFIX/system.reg ]]

echo "== took $(((SECONDS - qt_from) / 60)) min $(((SECONDS - qt_from) % 60)) s: Qt and the program for Windows"
echo "== the test suite under Wine =="
(cd "$build" && ctest --output-on-failure --timeout 300)
echo "== took $(((SECONDS - qt_from) / 60)) min $(((SECONDS - qt_from) % 60)) s: Qt, the program and its tests under Wine"
wineserver -k 2>/dev/null || true

# An older version that shipped one more file, for the upgrade's row.
older=$scratch/older
mkdir -p "$older"
echo "a file only the older version shipped" >"$scratch/retired.txt"
package "$build" "$root" "$older" 0.9 "$scratch/retired.txt" >/dev/null

echo "== the installer, end to end under Wine =="
bash "$root/tests/e2e/windows_installer.sh" "$setup" "$older/VelmoraFreeBiblicalAstrology-0.9-setup.exe" \
    "$build/VelmoraFreeBiblicalAstrology-$version"

echo "== the single-copy guard, end to end under Wine =="
bash "$root/tests/e2e/windows_single_copy.sh" "$build/VelmoraFreeBiblicalAstrology-$version"

echo "== a signed build, with a throw-away certificate =="
(
    signed=$scratch/signed
    mkdir -p "$signed"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Velmora test signing" \
        -keyout "$signed/key.pem" -out "$signed/cert.pem" 2>/dev/null
    export VELMORA_SIGN_PASSWORD=$(head -c 18 /dev/urandom | base64)
    export VELMORA_SIGN_PFX=$signed/test.pfx
    openssl pkcs12 -export -inkey "$signed/key.pem" -in "$signed/cert.pem" -out "$VELMORA_SIGN_PFX" \
        -passout env:VELMORA_SIGN_PASSWORD
    signing=yes
    trap 'status=$?; ((status == 0)) || cat "$signed/log" >&2' EXIT
    package "$build" "$root" "$signed/out" >"$signed/log" 2>&1
    ! grep -qF "$VELMORA_SIGN_PASSWORD" "$signed/log" || { echo "FAIL: the password was printed" >&2; exit 1; }
    # The uninstaller as written into the install folder, signed by NSIS on
    # the way: unpacked from a silent install into a throw-away prefix.
    export WINEPREFIX=$signed/wine
    timeout 120 wineboot -i >/dev/null 2>&1 || true
    # Debian's Wine poses as Windows 7 unless told otherwise; the setup needs 10.
    timeout 30 wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1
    timeout 120 wine "$signed/out/VelmoraFreeBiblicalAstrology-$version-setup.exe" /S '/D=C:\Signed'
    for file in "$signed/out/VelmoraFreeBiblicalAstrology-$version-setup.exe" \
        "$signed/out/VelmoraFreeBiblicalAstrology-$version/VelmoraFreeBiblicalAstrology.exe" \
        "$WINEPREFIX/drive_c/Signed/VelmoraFreeBiblicalAstrology.exe" "$WINEPREFIX/drive_c/Signed/Uninstall.exe"; do
        osslsigncode verify -CAfile "$signed/cert.pem" -in "$file" >"$signed/verify" 2>&1 \
            || { cat "$signed/verify" >&2; echo "FAIL: no valid signature on $file" >&2; exit 1; }
        echo "signed and verified: ${file#"$signed"/}"
    done
    wineserver -k 2>/dev/null || true
)

ls -l "$setup" "$portable"
