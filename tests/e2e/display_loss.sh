#!/usr/bin/env bash
# Where no window can be opened, or the display goes away while the program
# starts or runs, it ends with status 1: one line that names the display, no
# abort, no core dump, no sanitizer report, and no single-copy lock left.
source "$(dirname "$0")/lib.sh"
NAME=$(basename "$PROGRAM")
ROUNDS=${DISPLAY_LOSS_ROUNDS:-20}

# Checks the end of a start that could not keep a window: $1 names the row.
expect_clean_end() {
    [[ "$EXIT_STATUS" == 1 ]] || fail "$1: the program ended with status $EXIT_STATUS, not 1"
    ! grep -qE "Sanitizer|runtime error" "$WORK/program.log" || fail "$1: a sanitizer report"
    [[ ! -e "$LOCK" ]] || fail "$1: the single-copy lock was left behind"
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

# --- The X server goes away at a random moment of the start, from before
# the program connects to after its window is up.
statuses=()
for round in $(seq "$ROUNDS"); do
    start_display
    delay=$((RANDOM % 300))
    start_program
    sleep "$(printf '0.%03d' "$delay")"
    kill -KILL "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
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
[[ -e "$LOCK" ]] || fail "display lost: the running program holds no lock"
# A start that goes well says nothing.
[[ ! -s "$WORK/program.log" ]] || fail "display lost: the program printed while starting: $(cat "$WORK/program.log")"
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true
XVFB_PID=
wait_for_exit "$APP_PID" 5 || fail "display lost: the program did not end"
expect_clean_end "display lost"
echo "ok: display lost under the running program: status 1"

# --- The Wayland compositor goes away under the running program.
unset DISPLAY
start_weston
start_program env QT_QPA_PLATFORM=wayland
for _ in $(seq 50); do
    [[ -e "$LOCK" ]] && break
    sleep 0.1
done
[[ -e "$LOCK" ]] || fail "compositor lost: the program took no lock"
sleep 0.5
kill -KILL "$WESTON_PID"
wait "$WESTON_PID" 2>/dev/null || true
WESTON_PID=
wait_for_exit "$APP_PID" 5 || fail "compositor lost: the program did not end"
expect_clean_end "compositor lost"
echo "ok: compositor lost under the running program: status 1"
echo "PASS: no display, a display lost while starting and while running, a compositor lost"
