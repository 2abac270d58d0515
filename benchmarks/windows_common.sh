# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the benchmarks of the Windows edition (windows_edition.sh,
# paste_costs_windows.sh), with $root set.

# Cross-builds targets $2... the way scripts/windows.sh builds the program
# (the cached Qt for Windows, MinGW-w64, Release) into $build, and installs
# the program into folder $1 with its DLLs stripped, as the installer ships
# them. Sets $qt and $build.
build_for_windows() {
    local stage=$1
    shift
    qt=${XDG_CACHE_HOME:-$HOME/.cache}/velmora/qt-6.4.2-mingw
    if [[ ! -f $qt/.velmora-built ]]; then
        echo "benchmark --windows: Qt for Windows is not built in $qt;" \
            "build it first with scripts/windows.sh --qt (about half an hour on two cores)" >&2
        exit 1
    fi
    "$root/scripts/setup-deps.sh" --windows
    "$root/scripts/setup-deps.sh" --benchmark
    build=$root/build-bench-windows
    "$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
        -DVELMORA_BENCHMARKS=ON -DVELMORA_WERROR=ON >/dev/null
    cmake --build "$build" -j2 --target VelmoraFreeBiblicalAstrology "$@" >/dev/null
    rm -rf "$stage"
    cmake --install "$build" --prefix "$stage" --strip >/dev/null
    find "$stage" -name '*.dll' -exec x86_64-w64-mingw32-strip --strip-unneeded {} +
}

# A scratch folder and a private Xvfb display (benchmarks/common.sh), and a
# Wine prefix of the build's own whose server and services stay up until
# the benchmark ends, as Windows is up before a program starts.
start_wine() {
    export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    end_more() { wineserver -k 2>/dev/null; }
    source "$root/benchmarks/common.sh"
    # Making a prefix may end in an error about 32-bit Windows, which
    # Debian's 64-bit Wine does not run and nothing here needs; the prefix is
    # made. What it starts goes on after it returns: in a new prefix, every
    # launch of the next half minute took ten seconds. So it is let finish
    # first.
    timeout 300 wineboot -i >/dev/null 2>&1 || [[ -f $WINEPREFIX/system.reg ]]
    timeout 60 wineserver -w || true
    wineserver -p
    wineboot >/dev/null 2>&1
}
