#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows edition's single-copy guard, under Wine in a throw-away prefix:
#   - a copy killed outright never keeps the next start out, whether the
#     next start comes 1, 3 or 10 seconds later, or after the session ended
#     (wineboot --end-session);
#   - two copies started at the same moment give one main window and one
#     "Application is already running" (answering it is the installer
#     test's: tests/e2e/windows_installer.sh);
#   - nothing goes to the temporary folder: not on a start, a kill or a
#     normal end.
#   windows_single_copy.sh <program folder> [gaps] [pairs]
# <program folder> holds the program with its DLLs (the zip's folder);
# [gaps] are the seconds between a kill and the next start, one round each
# (default "1 3 10"); [pairs] is the number of racing pairs (default 1).
folder=${1:?usage: windows_single_copy.sh <program folder> [gaps] [pairs]}
gaps=${2:-1 3 10}
pairs=${3:-1}
folder=$(cd "$folder" && pwd)
set -- "Z:${folder//\//\\}\\VelmoraFreeBiblicalAstrology.exe"
# The program's guard under Wine is a mutex of the Wine prefix, which a
# network namespace does not part: the test needs none of its own.
export VELMORA_E2E_OWN_NETWORK=not-needed
source "$(dirname "$0")/lib.sh"

export WINEPREFIX="$WORK/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH QT_PLUGIN_PATH
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT
make_stand_in_opener
export PATH="$WORK/bin:$PATH"

start_display
# Making the prefix may end in an error about 32-bit Windows, which
# Debian's 64-bit Wine does not run and nothing here needs.
timeout 120 wineboot -i >/dev/null 2>&1 || [[ -f "$WINEPREFIX/system.reg" ]] || fail "the Wine prefix could not be made"
timeout 30 wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null 2>&1 || fail "Wine cannot pose as win10"
main_title="Velmora Biblical Astrology v1.0"
box_title="Velmora Biblical Astrology"
# The user's temporary folder, as Windows programs see it.
temp=$(timeout 30 wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
temp=$(timeout 30 winepath -u "$temp" 2>/dev/null)
[[ -d $temp ]] || fail "no temporary folder at $temp"
listing() { (cd "$temp" && find . | LC_ALL=C sort); }
temp_before=$(listing)
check_temp() {
    [[ "$(listing)" == "$temp_before" ]] || fail "$1: the temporary folder now holds: $(diff <(echo "$temp_before") <(listing) | sed -n 's/^> //p' | tr '\n' ' ')"
}

main_windows() {
    xdotool search --onlyvisible --name "^${main_title}\$" 2>/dev/null | wc -l
}

# Starts a copy and waits for its main window; "Application is already
# running" instead is a failure named $1.
start_and_expect_main_window() {
    start_program wine
    local waited
    for waited in $(seq 600); do
        ((waited % 10)) || ! xdotool search --onlyvisible --name "^${box_title}\$" >/dev/null 2>&1 \
            || fail "$1: refused with \"Application is already running\", though no copy runs"
        (($(main_windows) == 1)) && return 0
        kill -0 "$APP_PID" 2>/dev/null || fail "$1: the program ended without a window"
        sleep 0.1
    done
    fail "$1: no main window within 60 s"
}

# Kills the running copy outright, as the task manager's End task does: no
# code of it runs.
kill_program() {
    kill -KILL "$APP_PID"
    wait_for_exit "$APP_PID" 30 2>/dev/null || fail "the program did not die"
    for _ in $(seq 100); do
        (($(main_windows) == 0)) && return 0
        sleep 0.1
    done
    fail "the killed program's window stayed"
}

start_and_expect_main_window "first start"
check_temp "while running"
for gap in $gaps; do
    kill_program
    check_temp "killed"
    sleep "$gap"
    start_and_expect_main_window "killed, then started $gap s later"
    echo "ok: killed, started again $gap s later: the main window"
done

# The session ends (the user logs off) after the copy was killed.
kill_program
timeout 60 wineboot --end-session >/dev/null 2>&1 || fail "wineboot --end-session failed"
start_and_expect_main_window "killed, the session ended, then started"
echo "ok: killed, the session ended, started again: the main window"
kill_program

# Two copies started at the same moment: one main window, and one
# "Application is already running" from the other copy.
for round in $(seq "$pairs"); do
    wine "$PROGRAM" >"$WORK/first.log" 2>&1 &
    first=$!
    wine "$PROGRAM" >"$WORK/second.log" 2>&1 &
    second=$!
    PIDS+=("$first" "$second")
    wait_for_window "$box_title" 60 >/dev/null || fail "racing pair $round: no copy was refused ($(main_windows) main windows)"
    wait_for_window "$main_title" 60 >/dev/null || fail "racing pair $round: no main window"
    sleep 2
    count=$(main_windows)
    boxes=$(xdotool search --onlyvisible --name "^${box_title}\$" 2>/dev/null | wc -l)
    ((count == 1 && boxes == 1)) || fail "racing pair $round: $count main windows and $boxes refusals"
    for pid in "$first" "$second"; do
        kill -KILL "$pid" 2>/dev/null || true
        wait_for_exit "$pid" 30 2>/dev/null || fail "racing pair $round: a copy did not die"
    done
    for _ in $(seq 100); do
        (($(main_windows) == 0)) && break
        sleep 0.1
    done
    echo "ok: racing pair $round: one main window, one refusal"
done

# A normal end: File, Exit, then the farewell window's Exit. The farewell
# window is shown without activation and paints once the pointer passes
# over it.
start_and_expect_main_window "after the racing pairs"
main=$(wait_for_window "$main_title" 10) || fail "no main window"
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key alt+f
sleep 0.5
xdotool key x
farewell=$(wait_for_sized_window "$main_title" 741 30) || fail "no farewell window after File, Exit"
eval "$(xdotool getwindowgeometry --shell "$farewell")"
xdotool mousemove $((X + 300)) $((Y + 100)) sleep 0.5 mousemove $((X + 441)) $((Y + 196)) sleep 0.5 click 1
wait_for_exit "$APP_PID" 30 || fail "Exit on the farewell window did not end the program"
[[ "$EXIT_STATUS" == 0 ]] || fail "the program ended with status $EXIT_STATUS"
check_temp "after a normal end"
start_and_expect_main_window "after a normal end"
echo "ok: nothing in the temporary folder after starts, kills and a normal end"

echo "PASS: killed copies never keep a start out (gaps: $gaps s, and a session end); $pairs racing pairs gave one window each"
