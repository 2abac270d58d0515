#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# What desktops and other programs do to a running program: anything lying
# where the single-copy lock or the settings file's lock goes, another
# user's lock in a shared runtime folder, a damaged or locked settings file,
# a clipboard owner that has stopped answering, a huge paste into the
# referral message. Every time the program starts, answers, keeps what it
# stored and ends with a normal status. (The display going away:
# display_loss.sh.)
source "$(dirname "$0")/lib.sh"
# Where the single-copy lock goes when the runtime folder cannot hold one:
# inside this test's folder, not in the machine's temporary folder.
export TMPDIR="$WORK/tmp" XDG_CACHE_HOME="$WORK/cache"
mkdir -p "$TMPDIR"

MAIN="Velmora Biblical Astrology v1.0"
BOX="Velmora Biblical Astrology"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

stop_program() {
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
}

# The main window within 5 seconds, and no "already running".
expect_main_window() {
    wait_for_window "$MAIN" 5 >/dev/null || fail "$1: the main window did not appear within 5 s"
    [[ -z "$(xdotool search --onlyvisible --name "^${BOX}\$" 2>/dev/null)" ]] || fail "$1: the start was refused"
}

# Asked about updates a few days ago: no question comes before the window.
recent=$(date -d '3 days ago' +%F)
settings_asked_recently() { printf '[Settings]\nDuration=%s\nInstall=7\n' "$recent" >"$SETTINGS"; }

# In the farewell window, from its Exit button: the check box, then name,
# submit, e-mail, friend's e-mail and friend's name typed in, and the whole
# message selected.
fill_panel_up_to_the_message() {
    xdotool key Tab Tab
    xdotool type --delay 10 "Zebedee"
    xdotool key Tab Tab
    xdotool type --delay 10 "zeb@velmora.example"
    xdotool key Tab
    xdotool type --delay 10 "friend@velmora.example"
    xdotool key Tab
    xdotool type --delay 10 "Philemon"
    xdotool key Tab ctrl+a
}

start_display

# --- Whatever lies where older versions put the lock file (the runtime
# folder) refuses nobody and is not the program's to touch: its guard is
# no file.
OLD_LOCK="$XDG_RUNTIME_DIR/$(basename "$PROGRAM").lock"
plant_lock() {
    case $1 in
    "empty file") : >"$OLD_LOCK" ;;
    "another host's lock") printf '4242\n%s\nother-host.example\n' "$(basename "$PROGRAM")" >"$OLD_LOCK" ;;
    "folder") mkdir -p "$OLD_LOCK/inside" ;;
    "link to /dev/zero") ln -s /dev/zero "$OLD_LOCK" ;;
    "pipe") mkfifo "$OLD_LOCK" ;;
    esac
}
settings_asked_recently
for row in "empty file" "another host's lock" "folder" "link to /dev/zero" "pipe"; do
    rm -rf "$OLD_LOCK"
    plant_lock "$row"
    before=$(stat -c '%i %F' "$OLD_LOCK")
    start_program
    expect_main_window "lock: $row"
    lock_held || fail "lock: $row: the program holds no guard"
    [[ "$(stat -c '%i %F' "$OLD_LOCK")" == "$before" ]] || fail "lock: $row: the program touched it"
    # Ended by SIGTERM, as at logout: the guard goes with it.
    stop_program
    ! lock_held || fail "lock: $row: SIGTERM left the guard behind"
done
rm -rf "$OLD_LOCK"

# --- One copy per user whatever the environment: a copy started without a
# runtime folder, with another temporary folder, or with a runtime folder
# that cannot be had (as from su, sudo, ssh or cron) meets the running one.
start_program
first=$APP_PID
expect_main_window "guard: the first copy"
for row in "no runtime folder" "another temporary folder" "a runtime folder that is missing"; do
    case $row in
    "no runtime folder") how=(env -u XDG_RUNTIME_DIR) ;;
    "another temporary folder") how=(env -u XDG_RUNTIME_DIR TMPDIR="$WORK/tmp2") ;;
    *) how=(env XDG_RUNTIME_DIR="$WORK/missing") ;;
    esac
    mkdir -p "$WORK/tmp2"
    start_program "${how[@]}"
    box=$(wait_for_window "$BOX" 5) || fail "guard: $row: the second copy was not refused"
    xdotool windowfocus --sync "$box" key Return
    wait_for_exit "$APP_PID" 5 || fail "guard: $row: the refused copy did not end"
    echo "ok: guard: $row: the second copy was refused"
done
left=$(find "$WORK/tmp" "$WORK/tmp2" -mindepth 1)
[[ -z "$left" ]] || fail "guard: left in the temporary folders: $left"
APP_PID=$first
stop_program

# A runtime folder where no lock can be made, read-only or full: the program
# runs unguarded. A private mount namespace gives it a real read-only or full
# file system; where none can be made, a folder it may not write stands in
# (root gives up its power to write anywhere with setpriv for that launch).
if unshare -m true 2>/dev/null; then
    tmpfs="mount -t tmpfs -o size=64k,nr_inodes=2,mode=0700 tmpfs \"\$XDG_RUNTIME_DIR\""
    for row in "read-only runtime folder" "full runtime folder"; do
        if [[ $row == read-only* ]]; then
            prepare="$tmpfs && mount -o remount,ro \"\$XDG_RUNTIME_DIR\""
        else
            prepare="$tmpfs && : >\"\$XDG_RUNTIME_DIR/last-inode\""
        fi
        start_program unshare -m sh -c "$prepare && exec \"\$0\""
        expect_main_window "$row"
        stop_program
    done
else
    unwritable="$WORK/unwritable-runtime"
    mkdir -p "$unwritable"
    as_user=()
    if [[ $(id -u) == 0 ]]; then
        chown 65534:65534 "$unwritable"
        as_user=(setpriv --bounding-set=-dac_override,-dac_read_search,-fowner
            --inh-caps=-dac_override,-dac_read_search,-fowner)
    fi
    chmod 500 "$unwritable"
    XDG_RUNTIME_DIR="$unwritable" start_program "${as_user[@]}"
    expect_main_window "unwritable runtime folder"
    stop_program
fi

# No runtime folder: a normal start says nothing and leaves nothing in the
# temporary folder; a lock file that another user left there, as older
# versions made, refuses nobody.
mkdir -p "$WORK/tmp"
printf '4242\n' >"$WORK/tmp/$(basename "$PROGRAM").lock"
[[ $(id -u) == 0 ]] && chown 65534:65534 "$WORK/tmp/$(basename "$PROGRAM").lock"
(unset XDG_RUNTIME_DIR && TMPDIR="$WORK/tmp" start_program && echo "$APP_PID" >"$WORK/pid")
APP_PID=$(cat "$WORK/pid")
PIDS+=("$APP_PID")
expect_main_window "no runtime folder"
[[ "$(ls -A "$WORK/tmp")" == "$(basename "$PROGRAM").lock" ]] \
    || fail "no runtime folder: left in the temporary folder: $(ls -A "$WORK/tmp")"
[[ ! -s "$WORK/program.log" ]] || fail "no runtime folder: the program printed: $(cat "$WORK/program.log")"
kill "$APP_PID"
for _ in $(seq 50); do kill -0 "$APP_PID" 2>/dev/null || break; sleep 0.1; done
[[ "$(ls -A "$WORK/tmp")" == "$(basename "$PROGRAM").lock" ]] \
    || fail "no runtime folder: left in the temporary folder after the end: $(ls -A "$WORK/tmp")"
rm -f "$WORK/tmp/$(basename "$PROGRAM").lock"

# A runtime folder that two users share (a misconfiguration, but seen):
# another user's running copy, whose lock file anyone may read, refuses
# nobody. As root, root is the other user and the program starts as nobody.
if [[ $(id -u) == 0 ]]; then
    chmod 711 "$WORK"
    shared="$WORK/shared-runtime"
    mkdir -p "$shared"
    chmod 1777 "$shared"
    (umask 022 && exec flock "$shared/$(basename "$PROGRAM").lock" sleep 60) &
    holder=$!
    PIDS+=("$holder")
    for _ in $(seq 50); do [[ -e "$shared/$(basename "$PROGRAM").lock" ]] && break; sleep 0.1; done
    XDG_RUNTIME_DIR="$shared" start_program setpriv --reuid 65534 --regid 65534 --clear-groups
    expect_main_window "another user's lock in a shared runtime folder"
    stop_program
    kill "$holder" 2>/dev/null || true
    wait "$holder" 2>/dev/null || true
fi

# --- A file-size limit (ulimit -f) is an answer, not a death: a first
# launch whose settings write meets it starts all the same, the settings
# file stays as it was and nothing is left beside it.
for blocks in 0 1; do
    printf '[Other]\nKept=%s\n' "$(head -c 1500 /dev/zero | tr '\0' k)" >"$SETTINGS"
    cp "$SETTINGS" "$WORK/settings-before"
    start_program sh -c "ulimit -f $blocks && exec \"\$0\""
    expect_main_window "ulimit -f $blocks"
    kill -0 "$APP_PID" || fail "ulimit -f $blocks: the program ended"
    cmp -s "$SETTINGS" "$WORK/settings-before" || fail "ulimit -f $blocks: the settings file changed"
    [[ -z "$(find "$XDG_CONFIG_HOME" -name '*.new-*')" ]] || fail "ulimit -f $blocks: a temporary was left"
    stop_program
done

# --- A write cut off before its rename left its temporary: the next start
# removes it (its writer is gone), and leaves a link of that name, and
# another program's file, alone.
settings_asked_recently
sleep 0 &
gone=$!
wait "$gone"
printf '[Settings]\nInstall=1\n' >"$SETTINGS.new-$gone-0"
echo precious >"$WORK/precious"
ln -s "$WORK/precious" "$SETTINGS.new-$gone-1"
: >"$XDG_CONFIG_HOME/Other.conf.new-$gone-0"
start_program
expect_main_window "leftover temporary"
[[ ! -e "$SETTINGS.new-$gone-0" ]] || fail "leftover temporary: it is still there"
[[ -L "$SETTINGS.new-$gone-1" && "$(cat "$WORK/precious")" == precious ]] || fail "leftover temporary: the link was touched"
[[ -e "$XDG_CONFIG_HOME/Other.conf.new-$gone-0" ]] || fail "leftover temporary: another program's file went"
stop_program
rm -f "$SETTINGS".new-* "$XDG_CONFIG_HOME/Other.conf.new-$gone-0"

# --- Settings: a damaged line costs only itself; whatever lies at the
# settings lock's place that no copy holds costs a first launch nothing and
# is never read; a lock that another program holds delays it by a second
# and a half at most, and is not written through.
printf '[broken\n[Settings]\nDuration=%s\nInstall=7\n' "$recent" >"$SETTINGS"
start_program
expect_main_window "settings with a malformed line"
grep -qx "Duration=$recent" "$SETTINGS" && grep -qx "Install=7" "$SETTINGS" \
    || fail "settings with a malformed line: the stored values were reset: $(tr '\n' ' ' <"$SETTINGS")"
stop_program
plant_settings_lock() {
    local lock="$SETTINGS.lock"
    case $1 in
    "empty file") : >"$lock" ;;
    "junk file") head -c 512 /dev/urandom >"$lock" ;;
    "pipe") mkfifo "$lock" ;;
    "link to a pipe") mkfifo "$WORK/settings-fifo" && ln -s "$WORK/settings-fifo" "$lock" ;;
    "link to /dev/zero") ln -s /dev/zero "$lock" ;;
    "folder") mkdir -p "$lock/inside" ;;
    ".rmlock pipe beside a dead copy's lock")
        printf '4194999\n%s\n%s\n' "$(basename "$PROGRAM")" "$(hostname)" >"$lock"
        mkfifo "$lock.rmlock"
        ;;
    esac
}
for row in "empty file" "junk file" "pipe" "link to a pipe" "link to /dev/zero" "folder" \
    ".rmlock pipe beside a dead copy's lock" "held by another program"; do
    rm -rf "$SETTINGS" "$SETTINGS".lock* "$WORK/settings-fifo"
    holder=
    if [[ $row == "held by another program" ]]; then
        flock "$SETTINGS.lock" sleep 60 &
        holder=$!
        PIDS+=("$holder")
        for _ in $(seq 50); do [[ -e "$SETTINGS.lock" ]] && break; sleep 0.1; done
    else
        plant_settings_lock "$row"
    fi
    started=$(now_ms)
    start_program
    expect_main_window "settings lock: $row"
    took=$(($(now_ms) - started))
    echo "settings lock: $row: the main window ${took} ms after the start"
    if [[ -n $holder ]]; then
        [[ ! -e "$SETTINGS" ]] || fail "settings lock: $row: the store was written without its lock"
        kill "$holder" 2>/dev/null || true
        wait "$holder" 2>/dev/null || true
    else
        # Written: the lock was taken at once, not waited on and given up.
        grep -qx "Install=1" "$SETTINGS" 2>/dev/null \
            || fail "settings lock: $row: a first launch did not write the store"
    fi
    stop_program
done
rm -rf "$SETTINGS".lock* "$SETTINGS".lock.stale-* "$WORK/settings-fifo"
settings_asked_recently

# --- A clipboard owner that has stopped answering holds no reading up.
printf 'held by a stopped program' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
owner=$!
PIDS+=("$owner")
wait_for_clipboard "held by a stopped program" || fail "could not set the clipboard from another program"
kill -STOP "$owner"
start_program
expect_main_window "stopped clipboard owner"
# Name, then 15 August; from the request button on to the positive traits.
xdotool type --delay 20 "Ann"
xdotool key Tab
for _ in $(seq 14); do xdotool key Down; done
xdotool key Tab
for _ in $(seq 7); do xdotool key Down; done
xdotool key Tab Tab
asked=$(now_ms)
xdotool key space Tab Tab ctrl+a ctrl+c
copied=
while (($(now_ms) - asked < 5000)); do
    copied=$(timeout 0.5 xclip -o -selection clipboard 2>/dev/null || true)
    [[ "$copied" == "You are leaders"* ]] && break
    sleep 0.05
done
took=$(($(now_ms) - asked))
[[ "$copied" == "You are leaders"* ]] || fail "stopped clipboard owner: no reading within 5 s"
((took < 2000)) || fail "stopped clipboard owner: the reading took ${took} ms"
echo "stopped clipboard owner: reading copied ${took} ms after the request"
# It ends by itself once it has lost the clipboard, or here.
kill -CONT "$owner" 2>/dev/null || true
kill "$owner" 2>/dev/null || true
stop_program

# --- A huge single-line paste into the referral message: the window goes on
# answering, and with no opener on the desktop the user is told, while
# nothing of what was typed reaches the program's output.
PATH=/nonexistent start_program
main=$(wait_for_window "$MAIN" 5) || fail "paste: the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$main")"
xdotool mousemove $((X + 20)) $((Y + 10)) click 1
sleep 0.3
xdotool key x
farewell=
for _ in $(seq 50); do
    for id in $(xdotool search --onlyvisible --name "^${MAIN}\$" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$id")"
        [[ "$WIDTH" == 741 ]] && farewell=$id
    done
    [[ -n "$farewell" ]] && break
    sleep 0.1
done
[[ -n "$farewell" ]] || fail "paste: no farewell window"
head -c 1048576 /dev/zero | tr '\0' 'm' | xclip -selection clipboard >/dev/null 2>&1
[[ $(clipboard | wc -c) == 1048576 ]] || fail "paste: could not put 1 MiB on the clipboard"
xdotool windowfocus --sync "$farewell"
fill_panel_up_to_the_message
pasted=$(now_ms)
xdotool key ctrl+v alt+n
box=$(wait_for_window "$BOX" 10) || fail "paste: the window did not answer within 10 s of a 1 MiB paste"
took=$(($(now_ms) - pasted))
echo "paste: the window answered ${took} ms after a 1 MiB paste"
((took < 3000)) || fail "paste: the window took ${took} ms to answer after a 1 MiB paste"
xdotool windowfocus --sync "$box" key Return
for typed in Zebedee zeb@velmora Philemon friend@velmora mmmmmmmm taf1; do
    ! grep -q "$typed" "$WORK/program.log" || fail "paste: the program printed what was typed ($typed)"
done
xdotool windowfocus --sync "$farewell" key alt+x
wait_for_exit "$APP_PID" 5 || fail "paste: Exit did not end the program"
[[ "$EXIT_STATUS" == 0 ]] || fail "paste: the program ended with status $EXIT_STATUS"

# --- Pasting into the referral message takes in no more of the clipboard
# than the box keeps, and a holder that has stopped answering holds the
# paste up for well under the toolkit's own five seconds a step. The panel
# is filled in, the message box pasted into, and the address sent to a
# stand-in opener.
make_stand_in_opener
paste_into_message() { # row: fills the panel, pastes into the message, sends
    local row=$1 main farewell=
    PATH="$WORK/bin:$PATH" start_program
    main=$(wait_for_window "$MAIN" 5) || fail "$row: the main window did not appear"
    eval "$(xdotool getwindowgeometry --shell "$main")"
    xdotool mousemove $((X + 20)) $((Y + 10)) click 1
    sleep 0.3
    xdotool key x
    farewell=$(wait_for_sized_window "$MAIN" 741 5) || fail "$row: no farewell window"
    xdotool windowfocus --sync "$farewell"
    fill_panel_up_to_the_message
    rm -f "$WORK/opened"
    PEAK_BEFORE=$(awk '/^VmHWM/ {print $2}' "/proc/$APP_PID/status")
    PASTED=$(now_ms)
    xdotool key ctrl+v alt+n
    for _ in $(seq 200); do
        [[ -s "$WORK/opened" ]] && break
        sleep 0.05
    done
    TOOK=$(($(now_ms) - PASTED))
    [[ -s "$WORK/opened" ]] || fail "$row: no address was sent within 10 s of the paste"
    PEAK_AFTER=$(awk '/^VmHWM/ {print $2}' "/proc/$APP_PID/status")
    xdotool windowfocus --sync "$farewell" key alt+x
    wait_for_exit "$APP_PID" 5 || fail "$row: Exit did not end the program"
    [[ "$EXIT_STATUS" == 0 ]] || fail "$row: the program ended with status $EXIT_STATUS"
}

head -c 100000000 /dev/zero | tr '\0' 'm' >"$WORK/huge"
xclip -quiet -selection clipboard -i "$WORK/huge" >"$WORK/huge_owner.log" 2>&1 &
huge_owner=$!
PIDS+=("$huge_owner")
for _ in $(seq 100); do
    grep -q "Waiting for selection requests" "$WORK/huge_owner.log" && break
    sleep 0.1
done
grep -q "Waiting for selection requests" "$WORK/huge_owner.log" || fail "could not put 100 MB on the clipboard"
paste_into_message "100 MB paste"
grown=$(((PEAK_AFTER - PEAK_BEFORE) / 1024))
echo "100 MB paste: peak resident memory ${PEAK_BEFORE} kB before, ${PEAK_AFTER} kB after; sent ${TOOK} ms after"
((grown < 32)) || fail "100 MB paste: the program's peak memory grew by ${grown} MiB to keep 3,000 characters"
message=$(sed -n 's/.*&taf3=\([^&]*\)&.*/\1/p' "$WORK/opened")
[[ "$message" == "$(printf 'm%.0s' $(seq 3000))" ]] \
    || fail "100 MB paste: the address carried ${#message} characters of message, not the 3,000 the box keeps"
# The holder was not harmed: it still runs and gives another program all it
# holds. It serves one transfer at a time, so each try is bounded.
kill -0 "$huge_owner" 2>/dev/null || fail "100 MB paste: the program holding the clipboard died"
whole=
for _ in 1 2 3 4 5; do
    if timeout 5 xclip -o -selection clipboard | cmp -s - "$WORK/huge"; then
        whole=yes
        break
    fi
done
[[ -n "$whole" ]] || fail "100 MB paste: xclip -o no longer gives the 100 MB the holder holds"
kill -0 "$huge_owner" 2>/dev/null || fail "100 MB paste: the program holding the clipboard died"
echo "100 MB paste: the holder still gives all it holds"
kill "$huge_owner" 2>/dev/null || true
wait "$huge_owner" 2>/dev/null || true
rm -f "$WORK/huge"

printf 'held by a stopped program' | xclip -quiet -selection clipboard >/dev/null 2>&1 &
owner=$!
PIDS+=("$owner")
wait_for_clipboard "held by a stopped program" || fail "could not set the clipboard from another program"
kill -STOP "$owner"
paste_into_message "paste from a stopped holder"
echo "paste from a stopped holder: the address was sent ${TOOK} ms after the paste"
((TOOK < 1500)) || fail "paste from a stopped holder: the window was held ${TOOK} ms"
grep -q '&taf3=Your%20Message%0D%0A&' "$WORK/opened" \
    || fail "paste from a stopped holder: the message changed: $(cat "$WORK/opened")"
kill -CONT "$owner" 2>/dev/null || true
kill "$owner" 2>/dev/null || true

echo "PASS: planted locks, another user's lock, planted settings locks, damaged settings, a stopped clipboard owner, a huge paste and pastes held to what fits"
