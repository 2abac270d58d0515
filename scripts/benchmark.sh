#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Measures the program against two windows built in the same tree, side by
# side in one run: a window of the same kinds of controls as the program's
# main window with nothing behind them (the yardstick the goals are set
# against) and a bare window of one label (the floor, no goal). Start-up to
# a mapped window, memory, the time of a reading and idle wake-ups. Builds in
# Release; needs Xvfb, which it starts itself.
# The start-up ratio comes with its 95 % interval, and its verdict goes by
# that interval; with per-launch spreads of some 8 %, it takes some sixty
# launches for the interval to be narrower than the 5 % the goal allows.
#   scripts/benchmark.sh [launches per program, default 61]
#   scripts/benchmark.sh --windows [launches, default 21]
#       the Windows edition under Wine, against the same two windows
#       cross-built the same way: start-up to the window mapped and to its
#       first paint. Needs Qt for Windows, built by scripts/windows.sh --qt.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
windows=false
if [[ ${1:-} == --windows ]]; then
    windows=true
    shift
fi
if $windows; then
    exec bash "$root/benchmarks/windows_edition.sh" "${1:-21}"
fi
runs=${1:-61}
"$root/scripts/setup-deps.sh" --tests
"$root/scripts/setup-deps.sh" --benchmark

build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMORA_BENCHMARKS=ON -DVELMORA_WERROR=ON >/dev/null
cmake --build "$build" -j2 --target VelmoraFreeBiblicalAstrology same_controls_window bare_window launch_timer \
    bench_reading >/dev/null

end_more() { [[ -z "${BUS_PID:-}" ]] || kill "$BUS_PID" 2>/dev/null; }
source "$root/benchmarks/common.sh"
unset QT_QPA_PLATFORM

# Our program's settings say the update question was asked today, so it
# starts straight to its window, as it does on all but one day in fifteen.
export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
printf '[Settings]\nDuration=%s\nInstall=1\n' "$(date +%F)" >"$XDG_CONFIG_HOME/VelmoraFreeBiblicalAstrology.conf"

# What a desktop gives a screen reader's user: a session bus that starts the
# accessibility bus and its registry, which Qt's bridge connects to and
# registers the program's windows with (no screen reader listens here). Only
# the accessibility rows are given its address; without the display the
# accessibility bus does not publish its own on the screen's root window,
# where the other rows' programs could find it.
read -r bus BUS_PID < <(env -u DISPLAY dbus-daemon --session --fork --print-address=1 --print-pid=1 \
    | paste -s -d ' ')
a11y_env=(DBUS_SESSION_BUS_ADDRESS="$bus" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
if ! env "${a11y_env[@]}" dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null; then
    echo "benchmark: no accessibility bus could be started" >&2
    exit 1
fi
# Every other row: a session bus address with no bus behind it, the same for
# the program and both windows. Left empty, the program points it there
# itself, while the bus library in the windows would start a bus through the
# X display, which the program never does.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$XDG_RUNTIME_DIR/bus"
if [[ -e $XDG_RUNTIME_DIR/bus ]]; then
    echo "benchmark: something already answers at $XDG_RUNTIME_DIR/bus" >&2
    exit 1
fi

program="$build/app/VelmoraFreeBiblicalAstrology"
same="$build/benchmarks/same_controls_window"
bare="$build/benchmarks/bare_window"
timer="$build/benchmarks/launch_timer"

# The bus starts its registry for the first program that asks; not timed.
read -r _ pid < <(env "${a11y_env[@]}" "$timer" 10000 "$same")
sleep 0.5; kill "$pid"

switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'
}

# Asks for a reading of each of the twelve signs (day 1 of every month) by
# keyboard: name, then the month list, then the request button.
twelve_readings() {
    xdotool type --delay 5 "A"
    xdotool key Tab Tab
    for month in $(seq 12); do
        [[ $month -gt 1 ]] && xdotool key Down
        xdotool key Tab Tab space shift+Tab shift+Tab
        sleep 0.1
    done
}

: >"$work/ours.read"
for i in $(seq "$runs"); do
    for who in ours same bare ours_a11y same_a11y bare_a11y; do
        case $who in
        ours*) cmd=("$program") ;;
        same*) cmd=("$same") ;;
        bare*) cmd=("$bare") ;;
        esac
        # Qt's accessibility bridge on, as for a screen reader's user, and
        # connected to the accessibility bus.
        env=()
        [[ $who == *_a11y ]] && env=("${a11y_env[@]}")
        read -r ms pid < <(env "${env[@]}" "$timer" 10000 "${cmd[@]}")
        echo "$ms" >>"$work/$who.start"
        sleep 0.5
        rss_kib "$pid" >>"$work/$who.rss"
        if [[ $who == ours ]]; then
            twelve_readings
            sleep 0.5
            rss_kib "$pid" >>"$work/ours.read"
        fi
        kill "$pid"; wait "$pid" 2>/dev/null || true
        rm -f "$XDG_RUNTIME_DIR"/*.lock
    done
done

# Idle: ten seconds of doing nothing with the window up.
idle_switches() {
    local pid before after
    read -r _ pid < <("$timer" 10000 "$1")
    sleep 1
    before=$(switches "$pid"); sleep 10; after=$(switches "$pid")
    kill "$pid"; wait "$pid" 2>/dev/null || true
    rm -f "$XDG_RUNTIME_DIR"/*.lock
    echo $((after - before))
}
idle=$(idle_switches "$program")
idle_same=$(idle_switches "$same")
idle_bare=$(idle_switches "$bare")

steady=$(QT_QPA_PLATFORM=offscreen "$build/benchmarks/bench_reading" steadyState -minimumvalue 2000 2>/dev/null \
    | awk '/msecs per iteration/ {print $1}' | head -n1)
first=$(QT_QPA_PLATFORM=offscreen "$build/benchmarks/bench_reading" firstTimeForASign 2>&1 \
    | awk '/first-time-median-ms/ {print $NF}')

verdict() { if awk "BEGIN {exit !($1)}"; then echo met; else echo MISSED; fi; }
over() { awk "BEGIN {printf \"%+.1f\", ($1 - $2) / 1024}"; }

# A 95 % interval within the goal is "met", one above it "MISSED", one that
# straddles it "unclear".
judge() { interval_verdict "$2" "$3" 1.05; }
ours_start=$(med ours.start); same_start=$(med same.start); bare_start=$(med bare.start)
a11y_start=$(med ours_a11y.start); a11y_same=$(med same_a11y.start); a11y_bare=$(med bare_a11y.start)
ours_rss=$(med ours.rss); same_rss=$(med same.rss); bare_rss=$(med bare.rss); read_rss=$(med ours.read)
read -r start_ratio start_low start_high < <(ratio_interval ours.start same.start)
read -r a11y_ratio a11y_low a11y_high < <(ratio_interval ours_a11y.start same_a11y.start)
mem_up=$(over "$ours_rss" "$same_rss"); mem_read=$(over "$read_rss" "$same_rss")

echo
echo "Velmora Free Biblical Astrology against a window of the same controls ($runs launches each, medians;"
echo "start-up ratios with the 95 % interval of the launches, which the verdict goes by)"
echo "machine: $(machine), load $(cut -d' ' -f1-3 /proc/loadavg)"
row "measure" "program" "same ctrls" "bare" "goal" "verdict"
row "start-up to window mapped (ms)" "$ours_start" "$same_start" "$bare_start" "" ""
row "  ratio to the same controls" "$(printf %.2f "$start_ratio")" "1.00" "$(ratio "$bare_start" "$same_start")" "<= 1.05" \
    "$(judge $start_ratio $start_low $start_high)"
row "  95 % interval of the ratio" "$start_low-$start_high" "" "" "" ""
row "  lowest-highest launch (ms)" "$(spread ours.start)" "$(spread same.start)" "$(spread bare.start)" "" ""
row "with accessibility on, on its bus (ms)" "$a11y_start" "$a11y_same" "$a11y_bare" "" ""
row "  ratio to the same controls" "$(printf %.2f "$a11y_ratio")" "1.00" "$(ratio "$a11y_bare" "$a11y_same")" "<= 1.05" \
    "$(judge $a11y_ratio $a11y_low $a11y_high)"
row "  95 % interval of the ratio" "$a11y_low-$a11y_high" "" "" "" ""
row "  lowest-highest launch (ms)" "$(spread ours_a11y.start)" "$(spread same_a11y.start)" \
    "$(spread bare_a11y.start)" "" ""
row "resident memory, window up (MiB)" "$(mib "$ours_rss")" "$(mib "$same_rss")" "$(mib "$bare_rss")" "+2 MiB" \
    "$(verdict "$mem_up <= 2") ($mem_up)"
row "resident memory, after 12 readings (MiB)" "$(mib "$read_rss")" "$(mib "$same_rss")" "$(mib "$bare_rss")" \
    "+5 MiB" "$(verdict "$mem_read <= 5") ($mem_read)"
row "a reading, steady (ms)" "$steady" "" "" "< 1" "$(verdict "$steady < 1")"
row "a reading, first time for a sign (ms)" "$first" "" "" "< 5" "$(verdict "$first < 5")"
row "context switches in 10 s idle" "$idle" "$idle_same" "$idle_bare" "0" "$(verdict "$idle == 0")"
