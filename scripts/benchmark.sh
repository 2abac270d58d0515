#!/usr/bin/env bash
# Measures the program against a bare Qt window, side by side in one run:
# start-up to a mapped window, memory, the time of a reading and idle
# wake-ups. Builds in Release; needs Xvfb, which it starts itself.
#   scripts/benchmark.sh [launches per program, default 21]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
"$root/scripts/setup-deps.sh" --tests
"$root/scripts/setup-deps.sh" --benchmark

build="$root/build-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMORA_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j2 --target VelmoraFreeBiblicalAstrology bare_window launch_timer bench_reading >/dev/null

work=$(mktemp -d)
cleanup() {
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true
    [[ -n "${BUS_PID:-}" ]] && kill "$BUS_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

source "$root/scripts/private-display.sh"
if ! start_private_display "$work"; then
    echo "benchmark: could not start an Xvfb display server, so there is nothing to measure on" >&2
    exit 1
fi
unset QT_QPA_PLATFORM

# Our program's settings say the update question was asked today, so it
# starts straight to its window, as it does on all but one day in fifteen.
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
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
unset DBUS_SESSION_BUS_ADDRESS

program="$build/app/VelmoraFreeBiblicalAstrology"
bare="$build/benchmarks/bare_window"
timer="$build/benchmarks/launch_timer"

# The bus starts its registry for the first program that asks; not timed.
read -r _ pid < <(env "${a11y_env[@]}" "$timer" 10000 "$bare")
sleep 0.5; kill "$pid"

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null | awk '/ctxt_switches/ {n += $2} END {print n}'
}
median() { sort -n | awk '{a[NR] = $1} END {m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; print m}'; }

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
    for who in ours bare fixed ours_a11y bare_a11y fixed_a11y; do
        case $who in
        ours*) cmd=("$program") ;;
        bare*) cmd=("$bare") ;;
        fixed*) cmd=("$bare" --fixed-size) ;;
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

# Idle: ten seconds of doing nothing with the main window up.
read -r _ pid < <("$timer" 10000 "$program")
sleep 1
before=$(switches "$pid"); sleep 10; after=$(switches "$pid")
idle=$((after - before))
kill "$pid"; wait "$pid" 2>/dev/null || true
read -r _ pid < <("$timer" 10000 "$bare")
sleep 1
before=$(switches "$pid"); sleep 10; after=$(switches "$pid")
idle_bare=$((after - before))
kill "$pid"; wait "$pid" 2>/dev/null || true

steady=$(QT_QPA_PLATFORM=offscreen "$build/benchmarks/bench_reading" steadyState -minimumvalue 2000 2>/dev/null \
    | awk '/msecs per iteration/ {print $1}' | head -n1)
first=$(QT_QPA_PLATFORM=offscreen "$build/benchmarks/bench_reading" firstTimeForASign 2>&1 \
    | awk '/first-time-median-ms/ {print $NF}')

ours_start=$(median <"$work/ours.start"); bare_start=$(median <"$work/bare.start")
ours_rss=$(median <"$work/ours.rss"); bare_rss=$(median <"$work/bare.rss"); read_rss=$(median <"$work/ours.read")
fixed_start=$(median <"$work/fixed.start"); fixed_rss=$(median <"$work/fixed.rss")
a11y_start=$(median <"$work/ours_a11y.start"); a11y_bare=$(median <"$work/bare_a11y.start")
a11y_fixed=$(median <"$work/fixed_a11y.start")

verdict() { if awk "BEGIN {exit !($1)}"; then echo met; else echo MISSED; fi; }
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
ratio=$(ratio "$ours_start" "$bare_start"); ratio_fixed=$(ratio "$ours_start" "$fixed_start")
a11y_ratio=$(ratio "$a11y_start" "$a11y_bare"); a11y_ratio_fixed=$(ratio "$a11y_start" "$a11y_fixed")
mem_up=$(awk "BEGIN {printf \"%.1f\", ($ours_rss - $bare_rss) / 1024}")
mem_read=$(awk "BEGIN {printf \"%.1f\", ($read_rss - $bare_rss) / 1024}")

echo
echo "Velmora Free Biblical Astrology against a bare Qt window ($runs launches each, medians)"
echo "machine: $(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), $(uname -r)"
printf '%-44s %14s %14s %10s  %s\n' "measure" "program" "bare window" "goal" "verdict"
printf '%-44s %14s %14s %10s  %s\n' "start-up to window mapped (ms)" "$ours_start" "$bare_start" "" ""
printf '%-44s %14s %14s %10s  %s\n' "  ratio" "$ratio" "1.00" "<= 1.10" "$(verdict "$ratio <= 1.10")"
printf '%-44s %14s %14s %10s  %s\n' "  against the bare window of fixed size" "$ours_start" "$fixed_start" "" "(measures no text before it maps)"
printf '%-44s %14s %14s %10s  %s\n' "  ratio" "$ratio_fixed" "1.00" "<= 1.10" "$(verdict "$ratio_fixed <= 1.10")"
printf '%-44s %14s %14s %10s  %s\n' "with accessibility on, on its bus (ms)" "$a11y_start" "$a11y_bare" "" ""
printf '%-44s %14s %14s %10s  %s\n' "  ratio" "$a11y_ratio" "1.00" "<= 1.15" "$(verdict "$a11y_ratio <= 1.15")"
printf '%-44s %14s %14s %10s  %s\n' "  against the bare window of fixed size" "$a11y_start" "$a11y_fixed" "" ""
printf '%-44s %14s %14s %10s  %s\n' "  ratio" "$a11y_ratio_fixed" "1.00" "<= 1.15" "$(verdict "$a11y_ratio_fixed <= 1.15")"
printf '%-44s %14s %14s %10s  %s\n' "resident memory, window up (MiB)" "$(awk "BEGIN {printf \"%.1f\", $ours_rss / 1024}")" "$(awk "BEGIN {printf \"%.1f\", $bare_rss / 1024}")" "+3 MiB" "$(verdict "$mem_up <= 3") (+$mem_up)"
printf '%-44s %14s %14s %10s  %s\n' "resident memory, after 12 readings (MiB)" "$(awk "BEGIN {printf \"%.1f\", $read_rss / 1024}")" "$(awk "BEGIN {printf \"%.1f\", $bare_rss / 1024}")" "+5 MiB" "$(verdict "$mem_read <= 5") (+$mem_read)"
printf '%-44s %14s %14s %10s  %s\n' "a reading, steady (ms)" "$steady" "" "< 1" "$(verdict "$steady < 1")"
printf '%-44s %14s %14s %10s  %s\n' "a reading, first time for a sign (ms)" "$first" "" "< 5" "$(verdict "$first < 5")"
printf '%-44s %14s %14s %10s  %s\n' "context switches in 10 s idle" "$idle" "$idle_bare" "0" "$(verdict "$idle == 0")"
