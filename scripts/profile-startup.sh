#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Counts the instructions of one start of the program, from its first
# instruction to its main window mapped on a private Xvfb display, with
# valgrind's callgrind on the Release build, and lists the largest costs of
# the program's own code (functions in velmora::, inclusive). Instruction
# counts repeat from run to run where times do not, also on a busy machine.
# The program is ended by its pid once its window is mapped; it is not told
# that it is being measured.
#   scripts/profile-startup.sh [how many functions, default 5] [output file]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
top=${1:-5}
command -v valgrind >/dev/null || { echo "profile: valgrind is not installed" >&2; exit 1; }

build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMORA_BENCHMARKS=ON -DVELMORA_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target VelmoraFreeBiblicalAstrology launch_timer >/dev/null

source "$root/benchmarks/common.sh"
unset QT_QPA_PLATFORM
out=${2:-$work/callgrind.out}

# As in the benchmark: the update question was answered today, so the
# program starts straight to its main window, and no message bus is there.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[Settings]\nDuration=%s\nInstall=1\n' "$(date +%F)" >"$XDG_CONFIG_HOME/VelmoraFreeBiblicalAstrology.conf"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"

# Under valgrind a start takes a few seconds; the timer waits for the map.
# It starts its program without a search of PATH.
read -r ms pid < <("$build/benchmarks/launch_timer" 120000 "$(command -v valgrind)" --tool=callgrind \
    --log-file="$work/valgrind.log" --callgrind-out-file="$out" "$build/app/VelmoraFreeBiblicalAstrology")
# callgrind writes its counts as the program ends on the signal.
kill "$pid"
for _ in $(seq 300); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    kill -9 "$pid"
    echo "profile: the program did not end within 30 s of being asked to" >&2
    exit 1
fi

costs=$(callgrind_annotate --inclusive=yes --threshold=100 "$out" 2>/dev/null)
# All threads count in the whole, the font warm-up's among them; main() is
# what the main thread did until the window was mapped.
echo "one start to the window mapped, under callgrind: $ms ms;" \
    "$(awk '/PROGRAM TOTALS/ {print $1}' <<<"$costs") instructions in all," \
    "$(awk '$1 ~ /^[0-9,]+$/ && /[?]:main / {print $1; exit}' <<<"$costs") in main()"
echo "largest inclusive costs in velmora:: (instructions, share of the whole start)"
awk '/:velmora::/ && $1 ~ /^[0-9,]+$/' <<<"$costs" | head -n "$top"
