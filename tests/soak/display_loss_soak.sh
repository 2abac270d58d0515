#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A soak of the lost display at start-up, not part of CI: many rounds of the
# X server killed at a random moment of the program's first 300 ms, with no
# session bus and with one. Every round must end within 5 s with status 1,
# leave no single-copy lock and print no sanitizer report; a round that
# hangs, crashes or ends otherwise is counted and its output kept.
#
#   tests/soak/display_loss_soak.sh <program> [rounds per bus setting, default 200]
#
# Run it on the normal and on the sanitizer build (build-tests and
# build-asan). It needs what the e2e tests need, and dbus-launch and
# dbus-daemon (scripts/setup-deps.sh --tests).
source "$(dirname "$0")/../e2e/lib.sh"
ROUNDS=${2:-200}
ulimit -c 0
KEPT=$(mktemp -d /tmp/display-loss-soak.XXXXXX)

round() {
    local bus=$1 delay status=ended
    start_display
    delay=$((RANDOM % 300))
    if [[ $bus == none ]]; then
        start_program env -u DBUS_SESSION_BUS_ADDRESS
    else
        start_program env DBUS_SESSION_BUS_ADDRESS="$bus"
    fi
    sleep "$(printf '0.%03d' "$delay")"
    end_display KILL
    if ! wait_for_exit "$APP_PID" 5; then
        status=hung
        kill -KILL "$APP_PID" 2>/dev/null || true
        wait "$APP_PID" 2>/dev/null || true
    elif [[ $EXIT_STATUS != 1 ]]; then
        status="status-$EXIT_STATUS"
    elif grep -qE "Sanitizer|runtime error" "$WORK/program.log"; then
        status=sanitizer
    elif [[ -e $LOCK ]]; then
        status=lock-left
    fi
    if [[ $status != ended ]]; then
        cp "$WORK/program.log" "$KEPT/${bus//[^a-z]/}-$delay-$status.log"
        rm -f "$LOCK"
    fi
    echo "$status"
}

bus_address=
start_bus() {
    local line
    line=$(env -u DISPLAY dbus-daemon --session --fork --print-address=1 --print-pid=1 | tr '\n' ' ')
    read -r bus_address BUS_PID <<<"$line"
    PIDS+=("$BUS_PID")
}

for setting in none bus; do
    bus=none
    if [[ $setting == bus ]]; then
        start_bus
        bus=$bus_address
    fi
    declare -A counts=()
    for _ in $(seq "$ROUNDS"); do
        outcome=$(round "$bus")
        counts[$outcome]=$((${counts[$outcome]:-0} + 1))
    done
    summary=
    for outcome in "${!counts[@]}"; do summary+=" $outcome=${counts[$outcome]}"; done
    if [[ $setting == bus ]]; then echo "with a session bus, $ROUNDS rounds:$summary"; else echo "with no session bus, $ROUNDS rounds:$summary"; fi
    unset counts
done
echo "rounds that did not end well keep their output in $KEPT"
