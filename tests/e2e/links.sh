#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# On a real display the link labels hand their addresses to the desktop's
# opener, one launch per click; with no opener at all a click changes
# nothing and the window goes on working.
source "$(dirname "$0")/lib.sh"

make_stand_in_opener

start_display
PATH="$WORK/bin:$PATH" start_program
win=$(wait_for_window "Velmora Biblical Astrology v1.0") || fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$win")"
client_top=$((Y + HEIGHT - 481))

click() { xdotool mousemove "$1" "$2" click 1; sleep 0.3; }
click $((X + 253)) $((client_top + 12))  # the forum link at the top
click $((X + 253)) $((client_top + 12))
click $((X + 253)) $((client_top + 456)) # the brand strip

for _ in $(seq 50); do
    [[ $(wc -l <"$WORK/opened" 2>/dev/null || echo 0) -ge 3 ]] && break
    sleep 0.1
done
mapfile -t opened <"$WORK/opened" || fail "nothing was opened"
[[ ${#opened[@]} -eq 3 ]] || fail "expected 3 launches, got ${#opened[@]}: ${opened[*]}"
[[ "${opened[0]}" == https://*.example && "${opened[0]}" == "${opened[1]}" ]] \
    || fail "the top link opened ${opened[0]} then ${opened[1]}"
[[ "${opened[2]}" == https://*/co-brand.html || "${opened[2]}" == https://*/fully-branded.html ]] \
    || fail "the brand strip opened ${opened[2]}"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# No opener anywhere: a click does nothing visible and the window still
# answers the keyboard.
PATH=/nonexistent start_program
win=$(wait_for_window "Velmora Biblical Astrology v1.0") || fail "the main window did not appear without an opener"
eval "$(xdotool getwindowgeometry --shell "$win")"
click $((X + 253)) $((Y + HEIGHT - 481 + 12))
[[ $(xdotool search --onlyvisible --name . 2>/dev/null | wc -l) -ge 1 ]] || fail "no window left"
# The lists still show 1 January, a Capricorn reading.
xdotool type --delay 20 "Bo"
xdotool key Tab Tab Tab Tab space Tab Tab ctrl+a ctrl+c
wait_for_clipboard_start "You are people with a traditional frame of mind." \
    || fail "the window did not answer after a link with no opener: $(clipboard | head -c 60)"
kill -0 "$APP_PID" || fail "the program ended"
echo "PASS: links open once per click, and nothing breaks without an opener"
