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
source "$root/benchmarks/windows_common.sh"
# The program's DLLs as it installs them, and Qt Test's, which the
# benchmark's key clicks need.
stage=$root/build-bench-windows/stage-paste
build_for_windows "$stage" bench_paste
cp "$build/benchmarks/bench_paste.exe" "$qt/bin/Qt6Test.dll" "$stage/"

start_wine
holder=
end_more() {
    [[ -z "$holder" ]] || { kill -CONT "$holder" 2>/dev/null; kill "$holder" 2>/dev/null; } || true
    wineserver -k 2>/dev/null
}
size=100000000
head -c "$size" /dev/zero | tr '\0' p >"$work/held"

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
