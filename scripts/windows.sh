#!/usr/bin/env bash
# The Windows edition, cross-built on Debian 12 and tested under Wine.
#
#   scripts/windows.sh        everything: Qt for Windows (once), the program,
#                             its tests under Wine, the installer and the zip
#   scripts/windows.sh --qt   only Qt for Windows
#
# Qt 6.4.2 for MinGW-w64 is built from Debian's own source package once, into
# ${XDG_CACHE_HOME:-~/.cache}/velmora/qt-6.4.2-mingw; a finished build carries
# a stamp naming how it was configured and is reused from then on. An
# interrupted build resumes where it stopped. The artefacts land in
# build-windows/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora
qt=$cache/qt-6.4.2-mingw
qt_work=$cache/qt-6.4.2-mingw-work
jobs=2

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
        (cd "$into" && apt-get source -qq qt6-base) || { as_root rm -f "$list"; return 1; }
        as_root rm -f "$list"
    else
        (cd "$into" && apt-get source -qq qt6-base)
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

build_qt() {
    local toolchain=$root/packaging/windows/mingw-w64-toolchain.cmake
    local wanted
    wanted="qt6-base 6.4.2 ${qt_flags[*]} toolchain $(sha256sum <"$toolchain" | cut -c1-16)"
    if [[ -f $qt/.velmora-built && $(cat "$qt/.velmora-built") == "$wanted" ]]; then
        echo "== Qt for Windows: reusing $qt =="
        return
    fi
    echo "== Qt for Windows: building into $qt (about half an hour on two cores) =="
    # A build configured otherwise cannot be resumed.
    if [[ ! -f $qt_work/configured || $(cat "$qt_work/configured") != "$wanted" ]]; then
        rm -rf "$qt" "$qt_work/build" "$qt_work/configured"
    fi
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
    echo "$wanted" >"$qt/.velmora-built"
    # The work folder is only for resuming; a finished Qt needs none of it.
    rm -rf "$qt_work"
}

"$root/scripts/setup-deps.sh" --windows
build_qt
[[ ${1:-} == --qt ]] && exit 0

build=$root/build-windows
version=$(sed -n 's/^project(VelmoraFreeBiblicalAstrology VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
publisher=$(sed -n 's/^set(CPACK_PACKAGE_VENDOR "\(.*\)")$/\1/p' "$root/CMakeLists.txt")
setup=$build/VelmoraFreeBiblicalAstrology-$version-setup.exe
portable=$build/VelmoraFreeBiblicalAstrology-$version-windows.zip

echo "== the program for Windows =="
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON >/dev/null
nice -n 10 cmake --build "$build" -j "$jobs"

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

echo "== the test suite under Wine =="
(cd "$build" && ctest --output-on-failure --timeout 300)

echo "== the installer and the portable zip =="
# Everything the program needs, as installed: the executable beside its DLLs
# and plugins (cmake/WindowsRuntime.cmake decides which).
stage=$build/VelmoraFreeBiblicalAstrology-$version
rm -rf "$stage" "$setup" "$portable"
cmake --install "$build" --prefix "$stage" --strip >/dev/null
# The DLLs come with their symbol tables, which nothing on a user's machine
# reads: the C++ runtime alone shrinks from over 20 MB to 2.
find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
mapfile -t files < <(cd "$stage" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
mapfile -t folders < <(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
{
    echo '!macro FILES_INSTALL'
    dir=/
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
    for f in "${files[@]}"; do echo "    Delete \"\$INSTDIR\\${f//\//\\}\""; done
    for d in "${folders[@]}"; do echo "    RMDir \"\$INSTDIR\\${d//\//\\}\""; done
    echo '!macroend'
} >"$build/installer-files.nsh"
makensis -V2 -DVERSION="$version" -DPUBLISHER="$publisher" -DFILES="$build/installer-files.nsh" \
    -DICON="$root/resources/icons/velmora.ico" -DOUTFILE="$setup" "$root/packaging/windows/installer.nsi"
(cd "$build" && zip -q -r -X "$portable" "$(basename "$stage")")

echo "== the installer, end to end under Wine =="
wineserver -k 2>/dev/null || true
bash "$root/tests/e2e/windows_installer.sh" "$setup"

ls -l "$setup" "$portable"
