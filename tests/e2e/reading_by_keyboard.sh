#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A person asks for a reading with the keyboard alone and reads it: the
# traits they copy are the reading's, a copy from another program survives
# the reading, and their own copy goes when the mouse comes over the box.
source "$(dirname "$0")/lib.sh"

start_display
start_program
win=$(wait_for_window "Velmora Biblical Astrology v1.0") || fail "the main window did not appear"

# Something copied in another program beforehand.
printf 'copied elsewhere' | xclip -selection clipboard
wait_for_clipboard "copied elsewhere" || fail "could not set the clipboard from another program"

# Name, then 15 August: the day list starts on 1 and the month on January.
xdotool type --delay 20 "Ann"
xdotool key Tab
for _ in $(seq 14); do xdotool key Down; done
xdotool key Tab
for _ in $(seq 7); do xdotool key Down; done
xdotool key Tab Tab space
sleep 0.5

[[ "$(clipboard)" == "copied elsewhere" ]] || fail "showing a reading threw away another program's clipboard"

# From the request button the focus moves on to the tab strip, then to the
# positive traits box.
xdotool key Tab Tab ctrl+a ctrl+c
for _ in $(seq 50); do
    copied=$(clipboard)
    [[ "$copied" == "You are leaders and have a magnetic personality."* ]] && break
    sleep 0.1
done
[[ "$copied" == "You are leaders and have a magnetic personality."* ]] \
    || fail "expected Leo's positive traits on the clipboard, got: ${copied:0:80}"

# The mouse over the traits box empties a copy that came from it. The
# client area is the bottom 481 pixels of the window.
eval "$(xdotool getwindowgeometry --shell "$win")"
xdotool mousemove $((X + 100)) $((Y + HEIGHT - 481 + 355))
xdotool mousemove $((X + 110)) $((Y + HEIGHT - 481 + 360))
wait_for_clipboard "" 5 || fail "the copy from the traits box outlived the mouse passing over it"

kill -0 "$APP_PID" || fail "the program ended"
echo "PASS: a reading by keyboard shows Leo's traits"
