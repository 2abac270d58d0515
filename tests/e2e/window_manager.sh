#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What only a desktop with a window manager can show: the farewell window
# comes up above the other windows without taking the keys from the one the
# person is typing in. Bare Xvfb gives the keys to no window and the offscreen
# platform to every window, so neither can tell; openbox, like a desktop,
# gives them to each ordinary window it maps, unless the window asks it not
# to. The second argument is the top-level windows' test program, whose test
# of the same behaviour runs here too, where it cannot skip.
source "$(dirname "$0")/lib.sh"
DESKTOP_TESTS=${2:?usage: window_manager.sh <program> <tst_top_level_windows>}

start_display
start_window_manager
# No session bus here. Without an address, D-Bus would try to start one
# through the X display, and under LeakSanitizer its failed attempt shows as
# a leak in libdbus.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$WORK/no-session-bus"

# The in-process test, on this desktop.
"$DESKTOP_TESTS" -platform xcb topmostWindowIsShownWithoutActivation >"$WORK/desktop_tests.log" 2>&1 \
    || { cat "$WORK/desktop_tests.log" >&2; fail "the topmost window's test failed under a window manager"; }
if grep -q '^SKIP' "$WORK/desktop_tests.log"; then
    cat "$WORK/desktop_tests.log" >&2
    fail "the topmost window's test skipped under a window manager"
fi

# Waits up to $2 seconds for window $1 to have the keys.
wait_for_keys() {
    local id=$1 limit=${2:-5}
    for _ in $(seq $((limit * 10))); do
        [[ "$(xdotool getactivewindow 2>/dev/null)" == "$id" ]] && return 0
        sleep 0.1
    done
    return 1
}

# Window $1 as it stands: its title, or "no window".
describe() {
    [[ -n "$1" ]] && xdotool getwindowname "$1" 2>/dev/null || echo "no window"
}

# The window manager gives the keys to each new ordinary window: first the
# main window, then another program's window opened over it.
start_program
main=$(wait_for_window "Velmora Biblical Astrology v1.0") || fail "the main window did not appear"
wait_for_keys "$main" || fail "the window manager did not give the keys to the main window"
xmessage -title "Somewhere else" "The person types here" 2>/dev/null &
PIDS+=($!)
other=$(wait_for_window "Somewhere else") || fail "the other program's window did not appear"
wait_for_keys "$other" \
    || fail "the window manager did not give the keys to a new window, so it cannot tell: $(describe "$(xdotool getactivewindow 2>/dev/null)") has them"

# The main window's close box, pressed through the window manager, brings the
# farewell window; the keys stay where they were, with the other program.
wmctrl -i -c "$main"
farewell=$(wait_for_sized_window "Velmora Biblical Astrology v1.0" 741) || fail "no farewell window after the close box"
# An activation comes on the heels of the map; give it time to arrive.
for _ in $(seq 5); do
    sleep 0.1
    active=$(xdotool getactivewindow 2>/dev/null || true)
    [[ "$active" == "$other" ]] \
        || fail "the farewell window took the keys: $(describe "$active") has them, not the other program's window"
done

# Above the other windows, also when the person goes back to one of them
# (the browser its links open, say).
xdotool windowactivate --sync "$other"
xdotool windowraise "$other"
sleep 0.2
stacking=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/,//g')
top=""
for id in $stacking; do top=$id; done
[[ $((top)) == "$farewell" ]] || fail "the farewell window is not on top: $(describe "$((top))") is"

# It still takes the keys when the person clicks it, so the referral form
# can be filled in, and its Exit ends the program.
# (Places within a window go by the window itself: under a window manager
# xdotool's geometry counts the frame in.)
xdotool mousemove --window "$farewell" 10 10 click 1
wait_for_keys "$farewell" || fail "a click on the farewell window did not give it the keys"
xdotool mousemove --window "$farewell" 441 196 click 1
wait_for_exit "$APP_PID" || fail "Exit on the farewell window did not end the program"
[[ "$EXIT_STATUS" == 0 ]] || fail "the program ended with status $EXIT_STATUS"
echo "PASS: under a window manager the farewell window stays on top and leaves the keys where they were"
