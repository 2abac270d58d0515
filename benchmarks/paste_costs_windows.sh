#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a paste of 100 MB from another program costs the Windows edition,
# under Wine on a private Xvfb: Wine hands a Windows program's clipboard
# read on to the X CLIPBOARD selection, so the holders are X programs:
# xclip, and xclip stopped (SIGSTOP) once it holds the selection, which
# never answers. After each paste xclip (let go on again) is asked for all
# it holds. Cross-built the way scripts/benchmark.sh --windows builds (the
# cached Qt for Windows, MinGW-w64, Release). Wine is not Windows: its
# clipboard bridge and its memory counters are its own, so the figures say
# what the program does under Wine, not on a Windows machine.
#   benchmarks/paste_costs_windows.sh
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
qt=${XDG_CACHE_HOME:-$HOME/.cache}/velmora/qt-6.4.2-mingw
if [[ ! -f $qt/.velmora-built ]]; then
    echo "paste_costs_windows: Qt for Windows is not built in $qt;" \
        "build it first with scripts/windows.sh --qt (about half an hour on two cores)" >&2
    exit 1
fi
"$root/scripts/setup-deps.sh" --windows
"$root/scripts/setup-deps.sh" --benchmark

build=$root/build-bench-windows
"$qt/bin/qt-cmake" -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    -DVELMORA_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target VelmoraFreeBiblicalAstrology bench_paste >/dev/null
# The DLLs as the program installs them, and Qt Test's, which the
# benchmark's key clicks need.
stage=$build/stage-paste
rm -rf "$stage"
cmake --install "$build" --prefix "$stage" >/dev/null
cp "$build/benchmarks/bench_paste.exe" "$qt/bin/Qt6Test.dll" "$stage/"

size=100000000
work=$(mktemp -d)
holder=
cleanup() {
    [[ -n "$holder" ]] && { kill -CONT "$holder" 2>/dev/null; kill "$holder" 2>/dev/null; } || true
    wineserver -k 2>/dev/null || true
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
head -c "$size" /dev/zero | tr '\0' p >"$work/held"

source "$root/scripts/private-display.sh"
start_private_display "$work" || { echo "Xvfb did not start" >&2; exit 1; }
export WINEPREFIX=$build/wine-prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Making a prefix may end in an error about 32-bit Windows, which Debian's
# 64-bit Wine does not run and nothing here needs; the prefix is made.
timeout 300 wineboot -i >/dev/null 2>&1 || [[ -f $WINEPREFIX/system.reg ]]
timeout 60 wineserver -w || true
# Wine's server and its services stay up between pastes, as Windows is up
# before a program starts.
wineserver -p
wineboot >/dev/null 2>&1

# Starts xclip holding the text; $1 is "stopped" to stop it once it holds
# the selection.
start_holder() {
    xclip -quiet -selection clipboard -i "$work/held" >"$work/holder.log" 2>&1 &
    holder=$!
    for _ in $(seq 100); do
        grep -q "Waiting for selection requests" "$work/holder.log" 2>/dev/null && break
        sleep 0.1
    done
    grep -q "Waiting for selection requests" "$work/holder.log" || {
        echo "xclip did not start: $(cat "$work/holder.log")" >&2
        exit 1
    }
    sleep 1
    [[ $1 != stopped ]] || kill -STOP "$holder"
}

end_holder() {
    kill -CONT "$holder" 2>/dev/null || true
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
    holder=
}

echo "== Windows edition under Wine ($(wine --version)) on Xvfb"
for h in xclip stopped; do
    for box in name message; do
        start_holder "$h"
        printf '%-10s ' "$h"
        # Bounded: the benchmark ends on its own within about eight seconds.
        timeout 60 wine "$stage/bench_paste.exe" paste "$box" 2>/dev/null | tr -d '\r\n'
        kill -CONT "$holder" 2>/dev/null || true
        if timeout 20 xclip -o -selection clipboard | cmp -s - "$work/held"; then
            echo "; xclip still gives all $size bytes"
        else
            echo "; xclip NO LONGER gives all it holds"
        fi
        end_holder
    done
done
