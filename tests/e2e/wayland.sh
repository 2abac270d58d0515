#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Under a Wayland compositor the program runs natively and its fixed-size
# windows stay as they are when asked to maximize or to fill the screen,
# where a window that took the state without the size it implies was cut off
# by the compositor. Each row starts the program on a headless weston with
# the window_requests plugin, which asks the main window for the state,
# reports the window and closes it, then does the same with the farewell
# window, whose closing ends the program.
source "$(dirname "$0")/lib.sh"
PLUGINS=${2:?usage: wayland.sh <program> <folder holding generic/ with the window_requests plugin>}

unset DISPLAY
start_weston
export QT_QPA_PLATFORM=wayland QT_PLUGIN_PATH=$PLUGINS

requests=(
    # request       how it is asked for
    "maximize"      # the Maximize button of the title bar Qt draws itself
    "fullscreen"    # a window-manager key or a program that asks for full screen
    "showMaximized" # the program's own widget code
)
for request in "${requests[@]}"; do
    export VELMORA_WINDOW_REPORT="$WORK/$request.report"
    export QT_QPA_GENERIC_PLUGINS="velmorawindowrequests:$request"
    seen=$(wc -l <"$WORK/weston.log")
    start_program
    wait_for_exit "$APP_PID" 30 || fail "$request: the program did not end within 30 seconds"
    status=$EXIT_STATUS
    report=$(cat "$VELMORA_WINDOW_REPORT" 2>/dev/null || true)
    for window in main farewell; do
        shown=$(sed -n "s/^$window shown //p" <<<"$report")
        after=$(sed -n "s/^$window after $request //p" <<<"$report")
        [[ -n "$shown" ]] || fail "$request: the $window window never came up (status $status); report: $report"
        [[ -n "$after" ]] || fail "$request: the program ended with status $status after the request to the $window window; report: $report"
        [[ "$shown" == *" normal" ]] || fail "$request: the $window window came up as $shown"
        [[ "$after" == "$shown" ]] || fail "$request: the $window window went from $shown to $after"
    done
    [[ "$status" == 0 ]] || fail "$request: the program ended with status $status"
    # What the program itself asked of the compositor in this row, in the
    # order it asked (weston logs each request as it reads it), decides;
    # not when the compositor answered, which depends on whether it read
    # the request and its withdrawal in one go.
    asked=$(tail -n +"$((seen + 1))" "$WORK/weston.log" | grep -E '\] client [^ ]+ rq ' | sed -E 's/^.* rq //')
    # Each request for a large state is withdrawn by the very next request.
    unwithdrawn=$(awk '
        prev != "" { if (index($0, prev) != 1) print "after " last ": " $0; prev = "" }
        /^xdg_toplevel@[0-9]+\.set_(maximized|fullscreen)\(/ {
            last = $0; prev = $0; sub(/\.set_/, ".unset_", prev); sub(/\(.*/, "(", prev)
        }
        END { if (prev != "") print "nothing after " last }' <<<"$asked")
    [[ -z "$unwithdrawn" ]] || fail "$request: a request for the state was not withdrawn at once: $unwithdrawn"
    # Whatever the compositor answered, no window ever took another size.
    resized=$(awk '
        /^xdg_surface@[0-9]+\.destroy\(/ { surface = $0; sub(/\..*/, "", surface); delete first[surface] }
        /^xdg_surface@[0-9]+\.set_window_geometry\(/ {
            surface = $0; sub(/\..*/, "", surface); size = $0; sub(/^[^(]*\([^,]*,[^,]*, */, "", size)
            if (surface in first && first[surface] != size) print surface ": " first[surface] " then " size
            if (!(surface in first)) first[surface] = size
        }' <<<"$asked")
    [[ -z "$resized" ]] || fail "$request: a window took another size: $resized"
    echo "ok: $request leaves the main and the farewell window as they were; the program ends through its farewell window"
done
