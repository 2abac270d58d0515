#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# scripts/benchmark.sh --windows: the Windows edition under Wine against the
# same two windows, cross-built the same way (the cached Qt for Windows,
# MinGW-w64, Release, stripped as the installer ships them), alternating
# them over the given number of launches each (medians):
#   - start-up to the window mapped: from the moment `wine program.exe` is
#     started to the MapNotify of its top-level X window;
#   - start-up to the first paint: to the first moment that window shows
#     drawn content (launch_timer --first-paint reads its pixels back every
#     4 ms until they are not all of one colour).
# All three pay the same for Wine itself (its loader and the Windows system
# DLLs it brings up), which a real Windows does not: the ratios here are
# therefore closer to 1 than they would be there, and the milliseconds say
# nothing about a Windows machine.
#   benchmarks/windows_edition.sh <launches>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
source "$root/benchmarks/windows_common.sh"

# The timer runs on the Linux side.
linux=$root/build-bench
cmake -S "$root" -B "$linux" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMORA_BENCHMARKS=ON -DVELMORA_WERROR=ON >/dev/null
cmake --build "$linux" -j2 --target launch_timer >/dev/null
timer=$linux/benchmarks/launch_timer

# The program as installed, the two windows beside it with the same DLLs.
stage=$root/build-bench-windows/stage
build_for_windows "$stage" same_controls_window bare_window
for exe in same_controls_window bare_window; do
    x86_64-w64-mingw32-strip -o "$stage/$exe.exe" "$build/benchmarks/$exe.exe"
done

start_wine

# The program's settings say the update question was asked today, so it
# starts straight to its window, as it does on all but one day in fifteen.
wine reg add 'HKCU\Software\VelmoraFreeBiblicalAstrology\Settings' /v Duration /d "$(date +%F)" /f >/dev/null
wine reg add 'HKCU\Software\VelmoraFreeBiblicalAstrology\Settings' /v Install /d 1 /f >/dev/null

wine=$(command -v wine)
# The Windows process is not this shell's child: wait for it by its pid.
end() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
}
launch() {
    local who=$1 exe=$2 map paint pid
    if ! read -r map paint pid < <("$timer" --first-paint 30000 "$wine" "$stage/$exe.exe"); then
        echo "benchmark: $exe.exe showed no drawn window under Wine" >&2
        exit 1
    fi
    echo "$map" >>"$work/$who.map"
    echo "$paint" >>"$work/$who.paint"
    sleep 0.5
    rss_kib "$pid" >>"$work/$who.rss"
    end "$pid"
}

# Each once first, untimed: Wine reads the DLLs and sets up its font cache.
for exe in VelmoraFreeBiblicalAstrology same_controls_window bare_window; do
    launch warm-up "$exe"
done
for _ in $(seq "$runs"); do
    launch ours VelmoraFreeBiblicalAstrology
    launch same same_controls_window
    launch bare bare_window
done

read -r map_ratio map_low map_high < <(ratio_interval ours.map same.map)
read -r paint_ratio paint_low paint_high < <(ratio_interval ours.paint same.paint)
echo
echo "The Windows edition under Wine against a window of the same controls ($runs launches each, medians)"
echo "machine: $(machine), $(wine --version), load $(cut -d' ' -f1-3 /proc/loadavg)"
row "measure" "program" "same ctrls" "bare" "goal" "verdict"
row "start-up to window mapped (ms)" "$(med ours.map)" "$(med same.map)" "$(med bare.map)" "" ""
# No goal under Wine: its launches spread by more than the 5 % the Linux
# goal allows, the bare window itself landing on either side of the
# same-controls one from run to run, so a verdict would judge Wine.
row "  ratio to the same controls" "$(printf %.2f "$map_ratio")" "1.00" "$(ratio "$(med bare.map)" "$(med same.map)")" \
    "" "(no goal: Wine's spread)"
row "  95 % interval of the ratio" "$map_low-$map_high" "" "" "" ""
row "  lowest-highest launch (ms)" "$(spread ours.map)" "$(spread same.map)" "$(spread bare.map)" "" ""
row "start-up to first paint (ms)" "$(med ours.paint)" "$(med same.paint)" "$(med bare.paint)" "" ""
row "  ratio to the same controls" "$(printf %.2f "$paint_ratio")" "1.00" "$(ratio "$(med bare.paint)" "$(med same.paint)")" \
    "" "(no goal: Wine's spread)"
row "  95 % interval of the ratio" "$paint_low-$paint_high" "" "" "" ""
row "  lowest-highest launch (ms)" "$(spread ours.paint)" "$(spread same.paint)" "$(spread bare.paint)" "" ""
row "resident memory under Wine (MiB)" "$(mib "$(med ours.rss)")" "$(mib "$(med same.rss)")" \
    "$(mib "$(med bare.rss)")" "" "(no goal: Wine's own share)"
