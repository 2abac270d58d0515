#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# A person starts the program, is refused a second copy, closes the main
# window, meets the farewell window and leaves through its Exit button, which
# takes the lock away; a copy killed outright never blocks the next launch.
# Whatever lies where an older version kept a cache of its own, the window
# shows as on a clean start, nothing of it is touched, and after a session
# nothing in the home folder has changed but the settings file.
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
# The main window goes as the farewell window comes; on a busy machine the
# display may take a moment to show it gone.
for _ in $(seq 50); do
    [[ $(xdotool search --onlyvisible --name "^Velmora Biblical Astrology v1.0\$" | wc -l) == 1 ]] && break
    sleep 0.1
done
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
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

# --- Nothing written but the settings, whatever lies in the cache folder.
export HOME="$WORK/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
SETTINGS="$XDG_CONFIG_HOME/$(basename "$PROGRAM").conf"
planted="$XDG_CACHE_HOME/$(basename "$PROGRAM")/ink-areas"
mkdir -p "$XDG_CONFIG_HOME" "$(dirname "$planted")"
# Asked about updates a few days ago: no question comes before the window.
printf '[Settings]\nDuration=%s\nInstall=7\n' "$(date -d '3 days ago' +%F)" >"$SETTINGS"
# A file of the user's that a link may name: never a device node.
printf 'a letter of mine\n' >"$HOME/letter.txt"

# A digest of the top of window $1 as the display shows it: the menu bar
# and the top band with its link, which keeps its place whatever the start.
top_of_window() {
    local file="$WORK/window.xwd"
    xwd -silent -id "$1" >"$file" || return 1
    python3 - "$file" <<'DIGEST'
import hashlib, struct, sys
data = open(sys.argv[1], "rb").read()
header = struct.unpack(">25I", data[:100])
size, height, per_line, ncolors = header[0], header[5], header[12], header[19]
start = size + 12 * ncolors
print(hashlib.sha256(data[start:start + per_line * min(height, 60)]).hexdigest())
DIGEST
}

# The top of the main window once it has been still for a moment.
settled_top() {
    local before now
    before=$(top_of_window "$1") || return 1
    for _ in $(seq 20); do
        sleep 0.2
        now=$(top_of_window "$1") || return 1
        [[ "$now" == "$before" ]] && { echo "$now"; return 0; }
        before=$now
    done
    return 1
}

plant() {
    rm -rf "$planted"
    case $1 in
    "nothing") ;;
    "pipe") mkfifo "$planted" ;;
    "link to a file of the user's") ln -s "$HOME/letter.txt" "$planted" ;;
    "folder") mkdir -p "$planted/inside" ;;
    "1 GB file") truncate -s 1G "$planted" ;;
    "garbage") printf 'velmora ink areas 1\n%s 0 400 5 5\n\x01\xff\n' "$(printf 'a%.0s' $(seq 64))" >"$planted" ;;
    esac
}
# Each planted thing, as it lay before the start.
describe_planted() {
    if [[ -L "$planted" ]]; then
        echo "link to $(readlink "$planted")"
    elif [[ -e "$planted" ]]; then
        stat -c '%F %s %Y' "$planted"
        [[ -f "$planted" && $(stat -c %s "$planted") -lt 4096 ]] && sha256sum <"$planted"
        [[ -d "$planted" ]] && find "$planted" -printf '%P %y\n' | sort
    else
        echo none
    fi
    sha256sum <"$HOME/letter.txt"
}

# Nothing under HOME is newer than $WORK/stamp but the settings file (and
# the folder it is renamed into when written).
nothing_but_the_settings() {
    local changed
    changed=$(find "$HOME" -newer "$WORK/stamp" ! -path "$HOME" ! -path "$XDG_CONFIG_HOME")
    [[ -z "$changed" || "$changed" == "$SETTINGS" ]] \
        || fail "$1: more than the settings file changed in the home folder: $changed"
}

for row in "nothing" "pipe" "link to a file of the user's" "folder" "1 GB file" "garbage"; do
    plant "$row"
    before=$(describe_planted)
    touch "$WORK/stamp"
    start_program
    main=$(wait_for_window "Velmora Biblical Astrology v1.0") || fail "$row in the cache folder: no main window"
    top=$(settled_top "$main") || fail "$row in the cache folder: the window never stood still"
    if [[ "$row" == "nothing" ]]; then
        clean_top=$top
    else
        [[ "$top" == "$clean_top" ]] || fail "$row in the cache folder: the top of the window differs from a clean start's"
    fi
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    [[ "$(describe_planted)" == "$before" ]] || fail "$row in the cache folder: it was changed: $(describe_planted)"
    nothing_but_the_settings "$row in the cache folder"
done

# A whole session (a reading, About, the farewell window, Exit) with a link
# there: afterwards nothing in the home folder is newer than its start but
# the settings file.
plant "link to a file of the user's"
before=$(describe_planted)
touch "$WORK/stamp"
start_program
main=$(wait_for_window "Velmora Biblical Astrology v1.0") || fail "session: no main window"
xdotool windowfocus --sync "$main"
# A name, then 15 August, and the request button.
xdotool type --delay 20 "Ann"
xdotool key Tab
for _ in $(seq 14); do xdotool key Down; done
xdotool key Tab
for _ in $(seq 7); do xdotool key Down; done
xdotool key Tab Tab space
sleep 0.5
xdotool key alt+h a
about=$(wait_for_sized_window "Velmora Biblical Astrology v1.0" 415) || fail "session: Help, About showed no About window"
xdotool windowfocus --sync "$about" key Return
sleep 0.5
xdotool windowfocus --sync "$main" key alt+f x
farewell=$(wait_for_sized_window "Velmora Biblical Astrology v1.0" 741) || fail "session: no farewell window after File, Exit"
xdotool windowfocus --sync "$farewell" key Return
wait_for_exit "$APP_PID" || fail "session: Exit on the farewell window did not end the program"
[[ "$EXIT_STATUS" == 0 ]] || fail "session: the program ended with status $EXIT_STATUS"
[[ "$(describe_planted)" == "$before" ]] || fail "session: the link in the cache folder was changed: $(describe_planted)"
nothing_but_the_settings session

echo "PASS: one copy at a time, farewell window, clean exit, recovery after a kill, nothing written but the settings"
