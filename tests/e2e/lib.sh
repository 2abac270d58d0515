# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Helpers for tests that drive the real program on a private Xvfb display.
# Every wait is bounded; the display and the program are ended on exit.
set -euo pipefail

PROGRAM=${1:?usage: <test>.sh <path to the program>}
# The single-copy guard is one per user, whatever the environment: a name in
# the network namespace's abstract socket names. The test runs in a network
# namespace of its own, so that it neither meets nor blocks a copy that runs
# beside it (the user's own, another test run's).
if [[ -z "${VELMORA_E2E_OWN_NETWORK:-}" ]]; then
    export VELMORA_E2E_OWN_NETWORK=1
    if unshare -n true 2>/dev/null; then
        exec unshare -n bash "$0" "$@"
    elif unshare --user --map-current-user --net true 2>/dev/null; then
        exec unshare --user --map-current-user --net bash "$0" "$@"
    fi
    echo "note: no network namespace of its own; a copy of the program running beside this test meets it" >&2
fi
WORK=$(mktemp -d)
export XDG_CONFIG_HOME="$WORK/config" XDG_CACHE_HOME="$WORK/cache" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM
# The single-copy guard's name and the settings file, both named after the
# program.
GUARD="@$(basename "$PROGRAM")-$(id -u)"
SETTINGS="$XDG_CONFIG_HOME/$(basename "$PROGRAM").conf"
PIDS=()
# Every process the test starts carries this mark in its environment, and
# so does what those start in turn and leave running on their own (xclip
# holding the clipboard, a D-Bus session started for the program): on exit
# each is ended by its pid, and none is left behind, for autopkgtest or
# anyone else to end.
export VELMORA_E2E_MARK=$WORK

# Fills MARKED with the pids of the processes carrying the mark, but this
# shell. Bash alone reads them: no command run here carries the mark.
marked_processes() {
    MARKED=()
    local folder pid entries
    for folder in /proc/[0-9]*; do
        pid=${folder#/proc/}
        [[ $pid == "$$" || $pid == "$BASHPID" ]] && continue
        entries=()
        mapfile -d '' -t entries 2>/dev/null <"$folder/environ" || continue
        for entry in "${entries[@]}"; do
            if [[ $entry == "VELMORA_E2E_MARK=$WORK" ]]; then
                MARKED+=("$pid")
                break
            fi
        done
    done
}

cleanup() {
    local status=$? round pid
    for pid in "${PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true
    [[ -n "${WESTON_PID:-}" ]] && kill "$WESTON_PID" 2>/dev/null || true
    # What is still running: asked to end, then, after three seconds, made to.
    for round in $(seq 50); do
        marked_processes
        ((${#MARKED[@]})) || break
        for pid in "${MARKED[@]}"; do
            kill "-$( ((round > 30)) && echo KILL || echo TERM)" "$pid" 2>/dev/null || true
        done
        sleep 0.1
    done
    marked_processes
    if ((${#MARKED[@]})); then
        echo "FAIL: processes the test started are still running: ${MARKED[*]}" >&2
        status=1
    fi
    rm -rf "$WORK"
    exit "$status"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    if [[ -s "$WORK/program.log" ]]; then
        echo "--- what the program printed:" >&2
        cat "$WORK/program.log" >&2
    fi
    if [[ -n "${DISPLAY:-}" ]]; then
        echo "--- windows on the display:" >&2
        for id in $(xdotool search --onlyvisible --name . 2>/dev/null); do
            xdotool getwindowname "$id" >&2 || true
        done
    fi
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/private-display.sh"

# Whether a running copy holds the single-copy guard (a listening socket of
# that abstract name).
lock_held() {
    awk -v name="$GUARD" '$NF == name { found = 1 } END { exit !found }' /proc/net/unix
}

# Starts Xvfb on a free display and exports DISPLAY.
start_display() {
    start_private_display "$WORK" || fail "Xvfb did not start (scripts/setup-deps.sh --tests installs it)"
}

# Ends the Xvfb that start_display started, with signal $1 (default TERM,
# the way a server ends; KILL for a server that dies), and waits for it.
end_display() {
    kill "-${1:-TERM}" "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    XVFB_PID=
}

# Starts openbox on the display and waits until it manages windows. Its
# settings are pinned here: each new ordinary window gets the keys, as on a
# desktop, and a click gives them to the window clicked.
start_window_manager() {
    command -v openbox >/dev/null || fail "openbox is not installed (scripts/setup-deps.sh --tests installs it)"
    cat >"$WORK/openbox.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>yes</focusNew><followMouse>no</followMouse></focus>
  <desktops><number>1</number></desktops>
</openbox_config>
RC
    openbox --sm-disable --config-file "$WORK/openbox.xml" >"$WORK/openbox.log" 2>&1 &
    PIDS+=($!)
    for _ in $(seq 100); do
        wmctrl -m >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    fail "openbox did not start: $(cat "$WORK/openbox.log")"
}

# Starts a headless weston on a socket of its own in the private runtime
# folder and exports WAYLAND_DISPLAY. Weston writes every protocol message
# it sees or sends to $WORK/weston.log.
start_weston() {
    command -v weston >/dev/null || fail "weston is not installed (scripts/setup-deps.sh --tests installs it)"
    weston --backend=headless-backend.so --socket=velmora-test --no-config --idle-time=0 \
        --logger-scopes=log,proto --log="$WORK/weston.log" >/dev/null 2>&1 &
    WESTON_PID=$!
    for _ in $(seq 100); do
        [[ -S "$XDG_RUNTIME_DIR/velmora-test" ]] && break
        sleep 0.1
    done
    [[ -S "$XDG_RUNTIME_DIR/velmora-test" ]] || fail "weston did not start"
    export WAYLAND_DISPLAY=velmora-test
}

# Starts the program in the background, after the command given as
# arguments if any (setpriv, say); its pid goes to APP_PID.
start_program() {
    "$@" "$PROGRAM" >"$WORK/program.log" 2>&1 &
    APP_PID=$!
    PIDS+=("$APP_PID")
}

# Waits up to $2 seconds (default 10) for process $1, started by this shell,
# to end and puts its exit status in EXIT_STATUS. Call it directly, not in
# $(...): only the shell that started a process learns how it ended.
wait_for_exit() {
    local pid=$1 limit=${2:-10}
    for _ in $(seq $((limit * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            EXIT_STATUS=0
            wait "$pid" || EXIT_STATUS=$?
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds (default 10) for a visible window whose title is
# exactly $1 and prints its id.
wait_for_window() {
    local title=$1 limit=${2:-10} id
    for _ in $(seq $((limit * 10))); do
        id=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null | head -n1 || true)
        if [[ -n "$id" ]]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# Waits up to $3 seconds (default 10) for a visible window titled $1 whose
# width is $2 and prints its id: the farewell window bears the main window's
# title.
wait_for_sized_window() {
    local title=$1 width=$2 limit=${3:-10} geometry
    for _ in $(seq $((limit * 10))); do
        for id in $(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null); do
            # A window found may be gone by the time it is measured (the
            # main window closing as the farewell window opens).
            geometry=$(xdotool getwindowgeometry --shell "$id" 2>/dev/null) || continue
            eval "$geometry"
            if [[ "${WIDTH:-}" == "$width" ]]; then
                echo "$id"
                return 0
            fi
        done
        sleep 0.1
    done
    return 1
}

# A stand-in for the desktop's opener, $WORK/bin/xdg-open, that only writes
# down each address it is given, a line each, in $WORK/opened. Put $WORK/bin
# first on PATH for the program to use it.
make_stand_in_opener() {
    mkdir -p "$WORK/bin"
    cat >"$WORK/bin/xdg-open" <<OPENER
#!/bin/sh
printf '%s\n' "\$1" >>"$WORK/opened"
OPENER
    chmod +x "$WORK/bin/xdg-open"
}

# Waits up to $2 seconds for the clipboard to hold exactly $1.
wait_for_clipboard() {
    local expected=$1 limit=${2:-5}
    for _ in $(seq $((limit * 10))); do
        [[ "$(xclip -o -selection clipboard 2>/dev/null || true)" == "$expected" ]] && return 0
        sleep 0.1
    done
    return 1
}

# Waits up to $2 seconds (default 5) for the clipboard to begin with $1.
wait_for_clipboard_start() {
    local start=$1 limit=${2:-5}
    for _ in $(seq $((limit * 10))); do
        [[ "$(clipboard)" == "$start"* ]] && return 0
        sleep 0.1
    done
    return 1
}

clipboard() {
    timeout 5 xclip -o -selection clipboard 2>/dev/null || true
}
