#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What a paste of 100 MB from another program costs the program, per
# holder and box, on X11 (Xvfb) and on Wayland (weston on its X11 backend,
# on Xvfb: a headless weston has no seat, and without a seat there is no
# clipboard). On X11 the holders are xclip, a Qt program (bench_paste
# hold), and that Qt program stopped (SIGSTOP), which never answers; after
# each paste the holder is asked again for all it holds. On Wayland the
# holder is wl-copy; weston reads every new clipboard into a copy of its
# own at once and serves that copy once the holder has gone, which is
# measured too (a Qt program without a window cannot take the clipboard
# there, and a holder that never answers cannot be set up: weston has read
# it before any paste asks).
#   benchmarks/paste_costs.sh <build folder configured with -DVELMORA_BENCHMARKS=ON>
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: paste_costs.sh <build folder>}
bench="$build/benchmarks/bench_paste"
[[ -x "$bench" ]] || { echo "no $bench: build with -DVELMORA_BENCHMARKS=ON" >&2; exit 1; }
"$root/scripts/setup-deps.sh" --benchmark

size=100000000
work=$(mktemp -d)
holder=
cleanup() {
    [[ -n "$holder" ]] && { kill -CONT "$holder" 2>/dev/null; kill "$holder" 2>/dev/null; } || true
    [[ -n "${WESTON_PID:-}" ]] && kill "$WESTON_PID" 2>/dev/null || true
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
head -c "$size" /dev/zero | tr '\0' p >"$work/held"

# Waits up to ten seconds for file $1 to contain $2.
wait_for_word() {
    for _ in $(seq 100); do
        grep -q "$2" "$1" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "holder did not start: $(cat "$1")" >&2
    return 1
}

# Starts holder $1 on the display the environment names.
start_holder() {
    case $1 in
    none) ;;
    xclip) xclip -quiet -selection clipboard -i "$work/held" >"$work/holder.log" 2>&1 &
        holder=$!
        wait_for_word "$work/holder.log" "Waiting for selection requests" ;;
    wl-copy) wl-copy --foreground <"$work/held" >"$work/holder.log" 2>&1 &
        holder=$!
        sleep 2 ;;
    qt | stopped-qt) "$bench" hold "$size" >"$work/holder.log" 2>&1 &
        holder=$!
        wait_for_word "$work/holder.log" ready
        sleep 1
        [[ $1 == qt ]] || kill -STOP "$holder" ;;
    esac
}

end_holder() {
    [[ -n "$holder" ]] || return 0
    kill -CONT "$holder" 2>/dev/null || true
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
    holder=
}

# Runs every holder against both boxes; $1 reads the clipboard for the
# check afterwards, $2... are the holders.
measure() {
    local read=$1
    shift
    for h in "$@"; do
        for box in name message; do
            start_holder "$h"
            printf '%-10s ' "$h"
            "$bench" paste "$box" 2>/dev/null | tr -d '\n'
            if [[ $h == stopped-qt ]]; then
                echo
            elif timeout 20 $read | cmp -s - "$work/held"; then
                echo "; the holder still gives all $size bytes"
            else
                echo "; the holder NO LONGER gives all it holds"
            fi
            end_holder
        done
    done
}

source "$root/scripts/private-display.sh"
start_private_display "$work" || { echo "Xvfb did not start" >&2; exit 1; }
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"

echo "== X11 (Xvfb)"
QT_QPA_PLATFORM=xcb measure "xclip -o -selection clipboard" xclip qt stopped-qt

echo "== Wayland (weston, X11 backend)"
weston --backend=x11-backend.so --socket=velmora-paste --no-config --idle-time=0 >"$work/weston.log" 2>&1 &
WESTON_PID=$!
for _ in $(seq 100); do
    [[ -S "$XDG_RUNTIME_DIR/velmora-paste" ]] && break
    sleep 0.1
done
export WAYLAND_DISPLAY=velmora-paste
QT_QPA_PLATFORM=wayland measure "wl-paste -n" wl-copy
echo "-- weston's own copy, once wl-copy has gone"
QT_QPA_PLATFORM=wayland measure "wl-paste -n" none
