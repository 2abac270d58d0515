#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A person starts the program, is refused a second copy, closes the main
# window, meets the farewell window and leaves through its Exit button, which
# takes the lock away; a copy killed outright never blocks the next launch.
source "$(dirname "$0")/lib.sh"

start_display

# A second copy is refused with its message and ends; the first runs on.
start_program
first=$APP_PID
main=$(wait_for_window "Velmora Biblical Astrology v1.0") || fail "the main window did not appear"
start_program
second=$APP_PID
box=$(wait_for_window "Velmora Biblical Astrology") || fail "the second copy showed no message"
xdotool windowfocus --sync "$box" key Return
wait_for_exit "$second" || fail "the refused copy did not end"
[[ "$EXIT_STATUS" == 0 ]] || fail "the refused copy ended with status $EXIT_STATUS"
lock_held || fail "the refused copy took the first copy's lock away"
kill -0 "$first" || fail "the first copy ended too"
xdotool search --onlyvisible --name "^Velmora Biblical Astrology v1.0\$" >/dev/null || fail "the first copy's window went away"

# File, then Exit, closes the main window; the farewell window takes over.
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 20)) $((Y + 10)) click 1
sleep 0.3
xdotool key x
farewell=$(wait_for_sized_window "Velmora Biblical Astrology v1.0" 741) || fail "no farewell window after File, Exit"
sleep 0.3
kill -0 "$first" || fail "the program ended with the main window"
[[ $(xdotool search --onlyvisible --name "^Velmora Biblical Astrology v1.0\$" | wc -l) == 1 ]] \
    || fail "the main window is still on view beside the farewell window"

# Its Exit button ends the program with status 0 and leaves no window.
eval "$(xdotool getwindowgeometry --shell "$farewell")"
xdotool mousemove $((X + 441)) $((Y + 196)) click 1
wait_for_exit "$first" || fail "Exit on the farewell window did not end the program"
[[ "$EXIT_STATUS" == 0 ]] || fail "the program ended with status $EXIT_STATUS"
! lock_held || fail "a clean exit left its lock behind"
[[ -z "$(xdotool search --onlyvisible --name 'Velmora' 2>/dev/null)" ]] || fail "a window outlived the program"

# A copy killed outright leaves its lock behind; the next launch ignores it.
start_program
wait_for_window "Velmora Biblical Astrology v1.0" >/dev/null || fail "the main window did not appear"
kill -KILL "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
start_program
wait_for_window "Velmora Biblical Astrology v1.0" >/dev/null || fail "a launch after a killed copy did not start"
[[ -z "$(xdotool search --onlyvisible --name '^Velmora Biblical Astrology$' 2>/dev/null)" ]] \
    || fail "a launch after a killed copy was refused"
echo "PASS: one copy at a time, farewell window, clean exit, recovery after a kill"
