#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Where no window can be opened, or the display goes away while the program
# starts or runs, it ends with status 1: one line that names the display, no
# abort, no core dump, no sanitizer report, and no single-copy lock left.
#   display_loss.sh <program> <crash shim> <folder of a broken platform plugin>
source "$(dirname "$0")/lib.sh"
NAME=$(basename "$PROGRAM")
CRASH_SHIM=${2:?the crash shim (connect_crash) is missing}
BROKEN_PLUGINS=${3:?the folder of the broken platform plugin is missing}
ROUNDS=${DISPLAY_LOSS_ROUNDS:-20}
# A crash a row makes on purpose leaves no core file behind.
ulimit -c 0
# The sanitizer build checks that its runtime is loaded first; the crash
# shim goes before it.
PRELOAD_ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0

# Checks the end of a start that could not keep a window: $1 names the row.
expect_clean_end() {
    [[ "$EXIT_STATUS" == 1 ]] || fail "$1: the program ended with status $EXIT_STATUS, not 1"
    ! grep -qE "Sanitizer|runtime error" "$WORK/program.log" || fail "$1: a sanitizer report"
    ! lock_held || fail "$1: the single-copy guard was left behind"
}

# Checks that the program said exactly one line, matching $2.
expect_one_line() {
    local lines
    lines=$(grep -c . "$WORK/program.log" || true)
    [[ "$lines" == 1 ]] || fail "$1: $lines lines on stderr, not one"
    grep -qE "$2" "$WORK/program.log" || fail "$1: the line does not say '$2'"
}

# --- No window can be opened at all.
unused=$((990 + RANDOM % 9))
while [[ -e /tmp/.X11-unix/X$unused ]]; do unused=$((unused + 1)); done
rows=(
    # row                      environment                                   what the line says
    "no display set|DISPLAY=|^$NAME: cannot open a window: no X display is set"
    "display not reachable|DISPLAY=:$unused|^$NAME: cannot open a window: the X display \":$unused\" cannot be reached"
    "Wayland display not reachable|QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY=velmora-none|^$NAME: cannot open a window: the Wayland display \"velmora-none\" cannot be reached"
    "platform plugin found but not loadable|QT_QPA_PLATFORM=velmora-broken QT_QPA_PLATFORM_PLUGIN_PATH=$BROKEN_PLUGINS|^$NAME: cannot open a window: the platform plugin \"velmora-broken\" cannot be loaded: .*libvelmora_absent"
)
for row in "${rows[@]}"; do
    IFS='|' read -r what environment said <<<"$row"
    # shellcheck disable=SC2086
    start_program env -u DISPLAY -u WAYLAND_DISPLAY $environment
    wait_for_exit "$APP_PID" 10 || fail "$what: the program did not end"
    expect_clean_end "$what"
    expect_one_line "$what" "$said"
    echo "ok: $what: status 1, $(cat "$WORK/program.log")"
done

# --- A crash right after the program connects to a display that is alive is
# a crash, not a lost display: it ends by its signal, as any crash does.
start_display
start_program env LD_PRELOAD="$CRASH_SHIM" ASAN_OPTIONS="$PRELOAD_ASAN_OPTIONS" VELMORA_CRASH_AFTER_CONNECT=now
wait_for_exit "$APP_PID" 10 || fail "crash, display alive: the program did not end"
((EXIT_STATUS > 128)) || fail "crash, display alive: status $EXIT_STATUS, not the crash's signal"
! grep -q "went away" "$WORK/program.log" || fail "crash, display alive: taken for a lost display"
echo "ok: a crash while connected to a live display ends by its signal (status $EXIT_STATUS)"

# --- The same crash once the server has hung up is the display's loss.
start_program env LD_PRELOAD="$CRASH_SHIM" ASAN_OPTIONS="$PRELOAD_ASAN_OPTIONS" \
    VELMORA_CRASH_AFTER_CONNECT=after-loss VELMORA_CRASH_READY="$WORK/connected"
for _ in $(seq 100); do
    [[ -e "$WORK/connected" ]] && break
    sleep 0.1
done
[[ -e "$WORK/connected" ]] || fail "crash after loss: the program never connected"
end_display KILL
wait_for_exit "$APP_PID" 15 || fail "crash after loss: the program did not end"
expect_clean_end "crash after loss"
expect_one_line "crash after loss" "^$NAME: cannot open a window: the X display \"$DISPLAY\" went away$"
echo "ok: a crash once the display has hung up: status 1, $(cat "$WORK/program.log")"

# --- The server goes away after it has answered the connection, before the
# toolkit's X11 plugin is through with its set-up: the plugin gives up
# without a word of its own, and it is still the display that went away.
start_display
start_program env LD_PRELOAD="$CRASH_SHIM" ASAN_OPTIONS="$PRELOAD_ASAN_OPTIONS" \
    VELMORA_CRASH_AFTER_CONNECT=lost VELMORA_CRASH_READY="$WORK/connected-lost"
for _ in $(seq 100); do
    [[ -e "$WORK/connected-lost" ]] && break
    sleep 0.1
done
[[ -e "$WORK/connected-lost" ]] || fail "lost while setting up: the program never connected"
end_display KILL
wait_for_exit "$APP_PID" 15 || fail "lost while setting up: the program did not end"
expect_clean_end "lost while setting up"
expect_one_line "lost while setting up" "^$NAME: cannot open a window: the X display \"$DISPLAY\" went away$"
echo "ok: the display lost while the plugin set up: status 1, $(cat "$WORK/program.log")"

# --- A session with no message bus: the program never has one started
# through the X display, which would die with the display and leave the
# program waiting on it for good.
if command -v dbus-launch >/dev/null; then
    start_display
    buses_before=$(pgrep -x dbus-daemon | sort || true)
    start_program env -u DBUS_SESSION_BUS_ADDRESS
    wait_for_window "Velmora Biblical Astrology v1.0" 5 >/dev/null || fail "no session bus: the main window did not appear"
    buses_after=$(pgrep -x dbus-daemon | sort || true)
    started=$(comm -13 <(echo "$buses_before") <(echo "$buses_after") | tr '\n' ' ')
    [[ -z "${started// /}" ]] || fail "no session bus: the program had a bus started (dbus-daemon $started)"
    end_display
    wait_for_exit "$APP_PID" 5 || fail "no session bus: the program did not end with its display"
    expect_clean_end "no session bus"
    echo "ok: no session bus: none started, the program ended with its display"
else
    fail "dbus-launch is not installed (scripts/setup-deps.sh --tests installs it)"
fi

# --- The display goes while a second copy shows its refusal: that copy
# ends as any other program here does, through the program's own end.
start_display
start_program
first=$APP_PID
wait_for_window "Velmora Biblical Astrology v1.0" 5 >/dev/null || fail "refusal: the main window did not appear"
start_program
wait_for_window "Velmora Biblical Astrology" 5 >/dev/null || fail "refusal: the second copy showed no message"
end_display KILL
wait_for_exit "$APP_PID" 5 || fail "refusal: the refused copy did not end with its display"
[[ "$EXIT_STATUS" == 1 ]] || fail "refusal: the refused copy ended with status $EXIT_STATUS, not 1"
! grep -qE "Sanitizer|runtime error" "$WORK/program.log" || fail "refusal: a sanitizer report"
APP_PID=$first
wait_for_exit "$APP_PID" 5 || fail "refusal: the first copy did not end with its display"
expect_clean_end "refusal, the first copy"
echo "ok: display lost during the refusal: both copies ended with status 1"

# --- The X server goes away at a random moment of the start, from before
# the program connects to after its window is up.
statuses=()
for round in $(seq "$ROUNDS"); do
    start_display
    delay=$((RANDOM % 300))
    start_program
    sleep "$(printf '0.%03d' "$delay")"
    end_display KILL
    wait_for_exit "$APP_PID" 10 || fail "lost after ${delay} ms: the program did not end"
    expect_clean_end "lost after ${delay} ms"
    statuses+=("${delay}ms:$EXIT_STATUS")
done
echo "ok: the display killed at random moments of the start, status 1 each time: ${statuses[*]}"

# --- The X server goes away under the running program (logout, a server
# restart), closed the way a server ends.
start_display
start_program
wait_for_window "Velmora Biblical Astrology v1.0" 5 >/dev/null || fail "display lost: the main window did not appear"
lock_held || fail "display lost: the running program holds no lock"
# A start that goes well says nothing.
[[ ! -s "$WORK/program.log" ]] || fail "display lost: the program printed while starting: $(cat "$WORK/program.log")"
end_display
wait_for_exit "$APP_PID" 5 || fail "display lost: the program did not end"
expect_clean_end "display lost"
echo "ok: display lost under the running program: status 1"

# --- The Wayland compositor goes away under the running program.
unset DISPLAY
start_weston
start_program env QT_QPA_PLATFORM=wayland
for _ in $(seq 50); do
    lock_held && break
    sleep 0.1
done
lock_held || fail "compositor lost: the program took no lock"
sleep 0.5
kill -KILL "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true
WESTON_PID=
wait_for_exit "$APP_PID" 5 || fail "compositor lost: the program did not end"
expect_clean_end "compositor lost"
echo "ok: compositor lost under the running program: status 1"
echo "PASS: no display, a broken plugin, crashes while connecting, no session bus, a display lost while refusing, starting and running, a compositor lost"
