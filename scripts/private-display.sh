# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the scripts and tests that need an X display of their own.
#
# start_private_display <folder>: starts Xvfb on a free display number,
# exports DISPLAY and sets XVFB_PID; returns 1 when no server came up within
# ten seconds or it does not answer. Xvfb's output goes to <folder>/xvfb.log. -noreset keeps the server up between clients, so a program
# started right after another has ended can still connect.
start_private_display() {
    local folder=$1
    command -v Xvfb >/dev/null || return 1
    exec 3>"$folder/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >"$folder/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s "$folder/display" ]] && break
        sleep 0.1
    done
    [[ -s "$folder/display" ]] || return 1
    export DISPLAY=":$(head -n1 "$folder/display")"
    # A server that has told its number has once, on a heavily loaded
    # machine, not answered the program started right after: the display is
    # handed over only once a client gets an answer from it (five seconds at
    # most), and a server that dies on the way is reported with its words.
    command -v xdotool >/dev/null || return 0
    for _ in $(seq 50); do
        xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
        kill -0 "$XVFB_PID" 2>/dev/null || break
        sleep 0.1
    done
    echo "Xvfb on $DISPLAY does not answer; what it said:" >&2
    cat "$folder/xvfb.log" >&2
    return 1
}
