#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Pastes from another program into the real main window's name box: xclip
# holds a short text with control characters and a character beyond ASCII,
# then 100 MB, on the clipboard (Ctrl+V) and as the selection (the middle
# button). The box keeps the text cleaned and cut to its limit, the window
# answers the keys that follow the paste, and xclip still gives every byte
# it holds to the next program.
source "$(dirname "$0")/lib.sh"
X11_HOLDER=${2:?the clipboard holder (x11_holder) is missing}
command -v xclip >/dev/null || fail "xclip is missing (scripts/setup-deps.sh --tests installs it)"

start_display
start_program
win=$(wait_for_window "Velmora Biblical Astrology v1.0") || fail "the main window did not appear"
# The name box: at (208, 224) in its frame, 240 by 20, the frame 27 below
# the top of the client area, which is the bottom 481 pixels of the window.
eval "$(xdotool getwindowgeometry --shell "$win")"
name_x=$((X + 208 + 120))
name_y=$((Y + HEIGHT - 481 + 27 + 224 + 10))

printf 'Zeb\033ed\303\251e\tX\r\nY' >"$WORK/short"
{ printf '\303\251'; head -c 100000000 /dev/zero | tr '\0' m; } >"$WORK/huge"
limit=32767
short_kept="Zebedée X Y"
huge_kept="é$(printf "%$((limit - 1))s" '' | tr ' ' m)"

# Holds file $2 on selection $1 (clipboard or primary) with xclip, until
# another program takes it.
# xclip says that it waits once it has read the file and asked for the
# selection; the server has heard it once the selection's targets are
# xclip's (the program, which may have held it before, offers more).
hold() {
    xclip -quiet -selection "$1" -i "$2" >"$WORK/xclip.log" 2>&1 &
    PIDS+=($!)
    HOLDER=$!
    for _ in $(seq 100); do
        grep -q "Waiting for selection requests" "$WORK/xclip.log" \
            && [[ "$(timeout 2 xclip -o -selection "$1" -t TARGETS 2>/dev/null)" == $'TARGETS\nUTF8_STRING' ]] \
            && return 0
        sleep 0.1
    done
    fail "xclip did not take the $1 selection"
}

# Whether xclip still gives all of file $2 on selection $1: it serves one
# transfer at a time, so each try is bounded and the next one waits for
# the program to follow its own transfer to the end.
holder_gives_all() {
    for _ in $(seq 8); do
        timeout 5 xclip -o -selection "$1" | cmp -s - "$2" && return 0
        sleep 0.5
    done
    return 1
}

# Whether the name box comes to hold $1 (within eight seconds: a large text
# may go in once its transfer has ended, up to five seconds after the
# paste). Selecting all of the box makes the program hold the selection,
# which xclip then reads; what it read last is in GOT. The keys wait in line
# behind the paste, so each answer also shows that the window answers.
name_box_holds() {
    GOT=
    for _ in $(seq 16); do
        xdotool key --window "$win" ctrl+a
        sleep 0.2
        GOT=$(timeout 2 xclip -o -selection primary 2>/dev/null || true)
        [[ "$GOT" == "$1" ]] && return 0
        sleep 0.3
    done
    return 1
}

empty_name_box() {
    xdotool key --window "$win" ctrl+a BackSpace
}

for way in ctrl+v middle; do
    for held in short huge; do
        what="$way, $held"
        if [[ $way == ctrl+v ]]; then
            hold clipboard "$WORK/$held"
            xdotool mousemove "$name_x" "$name_y" click 1 key ctrl+v
            selection=clipboard
        else
            hold primary "$WORK/$held"
            xdotool mousemove "$name_x" "$name_y" click 2
            selection=primary
        fi
        # Before the program takes the selection to read the box back.
        holder_gives_all "$selection" "$WORK/$held" || fail "$what: xclip no longer gives all it holds"
        kill -0 "$HOLDER" || fail "$what: the holder ended"
        kept=${held}_kept
        name_box_holds "${!kept}" || fail "$what: the name box holds ${#GOT} characters: ${GOT:0:40}"
        empty_name_box
        kill "$HOLDER" 2>/dev/null || true
    done
done

kill -0 "$APP_PID" || fail "the program ended"

# --- Exit while a paste's transfer is still under way (24 pieces, 50 ms
# apart, that go on after the paste has returned): the windows go and a new
# start is let in at once; the program still follows the transfer to its
# end before it ends, so that the holder is not cut off.
"$X11_HOLDER" CLIPBOARD slow 24 >"$WORK/holder.log" 2>&1 &
PIDS+=($!)
for _ in $(seq 50); do grep -q ready "$WORK/holder.log" && break; sleep 0.1; done
grep -q ready "$WORK/holder.log" || fail "exit: the holder did not take the clipboard"
first=$APP_PID
xdotool mousemove $((X + 20)) $((Y + 10)) click 1
sleep 0.3
xdotool key x
farewell=$(wait_for_sized_window "Velmora Biblical Astrology v1.0" 741) || fail "exit: no farewell window"
xdotool windowfocus --sync "$farewell"
# From its Exit button to the name box, the paste, and back to Exit.
xdotool key Tab Tab ctrl+v shift+Tab shift+Tab space
freed=
for _ in $(seq 40); do
    if [[ -z "$(xdotool search --onlyvisible --name 'Velmora' 2>/dev/null)" ]] && ! lock_held; then
        kill -0 "$first" 2>/dev/null && freed=while-waiting || freed=at-the-end
        break
    fi
    sleep 0.05
done
[[ -n $freed ]] || fail "exit: the windows or the guard were still there two seconds after Exit"
start_program
wait_for_window "Velmora Biblical Astrology v1.0" 5 >/dev/null || fail "exit: a start right after Exit did not run"
[[ -z "$(xdotool search --onlyvisible --name '^Velmora Biblical Astrology$' 2>/dev/null)" ]] \
    || fail "exit: a start right after Exit was refused"
second=$APP_PID
APP_PID=$first
wait_for_exit "$APP_PID" 5 || fail "exit: the program did not end"
[[ "$EXIT_STATUS" == 0 ]] || fail "exit: the program ended with status $EXIT_STATUS"
grep -q "sent all" "$WORK/holder.log" || fail "exit: the holder was cut off: $(cat "$WORK/holder.log")"
[[ $freed == while-waiting ]] || fail "exit: the windows and the guard went only as the process ended"
kill "$second" 2>/dev/null || true
echo "ok: Exit with a transfer under way: windows and guard gone while it ended the transfer, a new start ran"
echo "PASS: pastes into the name box keep clean text cut to its limit, and leave the holder whole; Exit ends at once"
