#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows edition as a Windows user meets it, under Wine in a throw-away
# prefix:
#   - per user (the silent default): into %LOCALAPPDATA%\Programs with an
#     Apps & features entry under HKCU, every shipped file with its licences,
#     the executable with its manifest; the installed program refuses a
#     second copy, gives a reading by keyboard, opens a Help page, keeps its
#     settings under HKCU\Software\VelmoraFreeBiblicalAstrology\Settings,
#     loads exactly the DLLs installed beside it, ends with status 0;
#   - while the program runs, the setup and the uninstaller, silent or
#     answered Cancel, end with a non-zero status and change no file;
#   - a reinstall keeps the folder, an upgrade from an older version that
#     shipped one more file replaces it in place and keeps the settings;
#   - for all users (/AllUsers): Program Files and HKLM, kept on reinstall;
#   - one installed copy: a setup in the other mode replaces the install it
#     finds, and of two setups at once only one installs;
#   - a setup killed part-way leaves nothing, or a copy with its uninstaller
#     and Apps & features entry, which the next setup makes whole;
#   - a folder that cannot be used is refused, and nothing installed;
#   - below the lowest Windows the DLLs run on, the setup refuses.
#   windows_installer.sh <setup> <older setup> <staged program folder> [moments]
# [moments] are when a setup is killed, one round each: a number N, once N
# of the program's files are in place; a number with "s", that many seconds
# after it starts (default "1 8": as the first file lands, and half-way).
usage="usage: windows_installer.sh <setup> <older setup> <staged folder> [moments]"
setup=${1:?$usage}
older_setup=${2:?$usage}
stage=${3:?$usage}
moments=${4:-1 8}
set -- "(the installed program, set below)"
# The program's guard under Wine is a mutex of the Wine prefix, which a
# network namespace does not part: the test needs none of its own.
export VELMORA_E2E_OWN_NETWORK=not-needed
source "$(dirname "$0")/lib.sh"
here=$(cd "$(dirname "$0")" && pwd)

export WINEPREFIX="$WORK/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH QT_PLUGIN_PATH
# The wine server outlives the programs it ran; it goes with the prefix.
trap 'wineserver -k 2>/dev/null || true; cleanup' EXIT
# Wine's browser hand-off ends in the host's xdg-open: the stand-in catches it.
make_stand_in_opener
export PATH="$WORK/bin:$PATH"

start_display
# Making the prefix may end in an error about 32-bit Windows, which
# Debian's 64-bit Wine does not run and nothing here needs.
timeout 120 wineboot -i >/dev/null 2>&1 || [[ -f "$WINEPREFIX/system.reg" ]] || fail "the Wine prefix could not be made"
# Debian's Wine poses as Windows 7 unless told otherwise; the program needs 10.
pose_as() {
    timeout 30 wine reg add 'HKCU\Software\Wine' /v Version /d "$1" /f >/dev/null 2>&1 || fail "Wine cannot pose as $1"
}
pose_as win10
drive_c="$WINEPREFIX/drive_c"
profile="$drive_c/users/$(id -un)"
name=VelmoraFreeBiblicalAstrology
product="Velmora Free Biblical Astrology"
user_folder="$profile/AppData/Local/Programs/$name"
user_folder_win="C:\\users\\$(id -un)\\AppData\\Local\\Programs\\$name"
machine_folder="$drive_c/Program Files/$name"
user_shortcut="$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/$product.lnk"
machine_shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/$product.lnk"
user_key="HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
machine_key="HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\$name"
settings="HKCU\\Software\\$name\\Settings"

# Prints the data of registry value $2 of key $1, or fails.
reg_value() {
    timeout 30 wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' \
        | sed -n "s/^ *$2 *REG_[A-Z_]* *//p" | grep . || return 1
}

# Waits up to $1 seconds for every Windows program in the prefix to end:
# an uninstaller runs on as a copy of itself after the one started returns.
wait_for_wine() {
    timeout "$1" wineserver -w
}

# Runs a setup or uninstaller and puts its exit status in RUN_STATUS.
run_windows() {
    RUN_STATUS=0
    timeout 120 wine "$@" >>"$WORK/wine.log" 2>&1 || RUN_STATUS=$?
}

# A line per file of folder $1 with its checksum: what "unchanged" means.
fingerprint() {
    (cd "$1" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
}

# Nothing of the program anywhere: no folder, no entry, no shortcut.
expect_nothing_installed() {
    [[ ! -e "$user_folder" && ! -e "$machine_folder" ]] || fail "$1: a program folder is there"
    ! reg_value "$user_key" UninstallString >/dev/null || fail "$1: an entry under HKCU"
    ! reg_value "$machine_key" UninstallString >/dev/null || fail "$1: an entry under HKLM"
    [[ ! -e "$user_shortcut" && ! -e "$machine_shortcut" ]] || fail "$1: a Start-menu shortcut"
}

# --- Per user, the silent default.
run_windows "$setup" /S
[[ $RUN_STATUS == 0 ]] || fail "per user: the silent install ended with status $RUN_STATUS"
[[ -f "$user_folder/$name.exe" && -f "$user_folder/Uninstall.exe" ]] || fail "per user: no program in $user_folder"
[[ ! -e "$machine_folder" ]] || fail "per user: something went into Program Files"
[[ -f "$user_shortcut" ]] || fail "per user: no Start-menu shortcut of the user's"
expected=(
    "DisplayName|$product"
    "Publisher|Velmora Softwares"
    "DisplayVersion|1.0"
    "DisplayIcon|$user_folder_win\\$name.exe,0"
    "InstallLocation|$user_folder_win"
    "URLInfoAbout|https://www.velmora.example/"
    "HelpLink|https://astrology.velmora.example/velmora-free-biblical-astrology-help.html"
)
for row in "${expected[@]}"; do
    IFS='|' read -r value wanted <<<"$row"
    got=$(reg_value "$user_key" "$value" || true)
    [[ "$got" == "$wanted" ]] || fail "per user: Apps & features' $value is '$got', not '$wanted'"
done
size=$(reg_value "$user_key" EstimatedSize) || fail "per user: Apps & features shows no size"
((size > 1000)) || fail "per user: Apps & features gives a size of $size KB"
! reg_value "$machine_key" DisplayName >/dev/null || fail "per user: an entry under HKLM"
echo "ok: per user: $user_folder_win, its own Start-menu shortcut and Apps & features entry"

# Every file that ships is listed in the notices with what it holds, and
# every licence text they name is in licenses\.
python3 - "$user_folder" "$here/../../packaging/windows/third-party.txt" <<'PY' || fail "licences: see above"
import pathlib, re, sys
folder, table = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
notices = (folder / "licenses" / "THIRD-PARTY-NOTICES.txt").read_text(encoding="utf-8")
sections = dict(re.findall(r"^== (.+?) ==\r?\n(.*?)(?=^== |\Z)", notices, re.S | re.M))
listed = {line.split()[0] for line in table.read_text().splitlines() if line.strip() and not line.startswith("#")}
shipped = sorted(str(p.relative_to(folder)) for p in folder.rglob("*") if p.suffix.lower() in (".dll", ".exe"))
# A library named under the wrong file would go unnoticed by the notices
# alone: these leave their own words in the DLL that holds them.
markers = {"zlib": b"inflate 1.2.13", "libpng": b"libpng version", "libjpeg": b"libjpeg-turbo",
           "pcre2": b"pcre2_study()"}
holds = {line.split()[0]: line.split()[1:] for line in table.read_text().splitlines()
         if line.strip() and not line.startswith("#")}
bad = []
for library, marker in markers.items():
    inside = [file for file in shipped if marker in (folder / file).read_bytes()]
    named = [file for file, words in holds.items() if library in words]
    if inside != named:
        bad.append(f"{library} is inside {inside}, but the notices put it in {named}")
for file in shipped:
    if file not in listed or file not in sections:
        bad.append(f"{file}: not in the notices")
        continue
    texts = re.findall(r"licence texts: (.*)", sections[file])
    if not texts:
        bad.append(f"{file}: names no licence text")
    for line in texts:
        for text in re.split(r",\s*", line.strip()):
            if text.endswith(".txt") and not (folder / "licenses" / text).is_file():
                bad.append(f"{file}: {text} is not in licenses")
for line in bad:
    print("FAIL: licences:", line, file=sys.stderr)
print(f"ok: licences: {len(shipped)} shipped programs and DLLs, each with its notices and licence texts")
sys.exit(1 if bad else 0)
PY

# The manifest Windows reads, as it sits in the executable.
python3 - "$user_folder/$name.exe" <<'PY' || fail "manifest: see above"
import re, sys, xml.etree.ElementTree as ET
data = open(sys.argv[1], "rb").read()
found = re.search(rb"<assembly .*?</assembly>", data, re.S)
if not found:
    sys.exit("FAIL: manifest: none in the executable")
root = ET.fromstring(found.group(0))
def texts(tag):
    return [e.text.strip() if e.text else e.attrib for e in root.iter() if e.tag.endswith("}" + tag)]
level = [e.attrib.get("level") for e in root.iter() if e.tag.endswith("}requestedExecutionLevel")]
awareness = texts("dpiAwareness")
oses = [e.attrib["Id"] for e in root.iter() if e.tag.endswith("}supportedOS")]
controls = [e.attrib for e in root.iter() if e.tag.endswith("}assemblyIdentity")
            and e.attrib.get("name") == "Microsoft.Windows.Common-Controls"]
problems = []
if level != ["asInvoker"]: problems.append(f"execution level {level}")
if not awareness or not awareness[0].startswith("PerMonitorV2"): problems.append(f"DPI awareness {awareness}")
if "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}" not in oses: problems.append("Windows 10/11 not among the supported systems")
if not controls or controls[0].get("version") != "6.0.0.0": problems.append("no Common Controls 6")
if problems:
    sys.exit("FAIL: manifest: " + "; ".join(problems))
print(f"ok: manifest: asInvoker, {awareness[0]}, {len(oses)} supported systems up to Windows 10/11, Common Controls 6")
PY

# --- The installed program, as the shortcut starts it, telling which DLLs it loads.
PROGRAM="$user_folder_win\\$name.exe"
WINEDEBUG=-all,+loaddll start_program wine
main=$(wait_for_window "Velmora Biblical Astrology v1.0" 60) || fail "the main window did not appear"
first=$APP_PID

# A second copy is refused with its message and ends with status 0.
wine "$PROGRAM" >"$WORK/second.log" 2>&1 &
second=$!
PIDS+=("$second")
box=$(wait_for_window "Velmora Biblical Astrology" 30) || fail "the second copy showed no message"
xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_exit "$second" 30 || fail "the refused copy did not end"
[[ "$EXIT_STATUS" == 0 ]] || fail "the refused copy ended with status $EXIT_STATUS"
kill -0 "$first" || fail "the first copy ended too"
APP_PID=$first

# A reading by keyboard: name, then 1 January (the lists' first entries):
# Capricorn. From the request button the focus moves on to the tab strip,
# then to the positive traits box.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool type --delay 50 "Bo"
xdotool key --delay 100 Tab Tab Tab Tab space
sleep 1
xdotool key --delay 100 Tab Tab ctrl+a ctrl+c
wait_for_clipboard_start "You are people with a traditional frame of mind." 10 \
    || fail "expected Capricorn's positive traits on the clipboard, got: $(clipboard | head -c 80)"

# Help, Online Help: the product's help page reaches the desktop's opener.
xdotool key alt+h
sleep 0.5
xdotool key o
for _ in $(seq 150); do
    [[ -s "$WORK/opened" ]] && break
    sleep 0.1
done
[[ "$(head -n1 "$WORK/opened" 2>/dev/null)" == https://*.example/velmora-free-biblical-astrology-help.html ]] \
    || fail "Online Help opened: $(cat "$WORK/opened" 2>/dev/null)"

# --- While the program runs, neither the setup nor the uninstaller touches
# a file: silent, they end with status 2; asked, the user's Cancel ends them.
before=$(fingerprint "$user_folder")
while_running=(
    # row                     program                             arguments          answer
    "setup, silent|$setup|/S|"
    "uninstaller, silent|$user_folder_win\\Uninstall.exe|/S _?=$user_folder_win|"
    "setup, Cancel|$setup||$product Setup"
    "uninstaller, Cancel|$user_folder_win\\Uninstall.exe|_?=$user_folder_win|$product Uninstall"
)
for row in "${while_running[@]}"; do
    IFS='|' read -r what program arguments answer <<<"$row"
    # shellcheck disable=SC2086
    timeout 120 wine "$program" $arguments >>"$WORK/wine.log" 2>&1 &
    pid=$!
    if [[ -n $answer ]]; then
        box=$(wait_for_window "$answer" 60) || fail "while running, $what: no question came"
        xdotool windowactivate --sync "$box" 2>/dev/null || xdotool windowfocus --sync "$box"
        xdotool key Escape
    fi
    wait_for_exit "$pid" 60 || fail "while running, $what: it did not end"
    ((EXIT_STATUS != 0)) || fail "while running, $what: it ended with status 0"
    [[ "$(fingerprint "$user_folder")" == "$before" ]] || fail "while running, $what: files changed"
    reg_value "$user_key" DisplayName >/dev/null || fail "while running, $what: the Apps & features entry went"
    echo "ok: while running, $what: status $EXIT_STATUS, every file as it was"
done

# File, Exit: the farewell window, whose Exit button ends the program. It
# is shown without activation and paints once the pointer passes over it.
xdotool windowactivate --sync "$main" 2>/dev/null || xdotool windowfocus --sync "$main"
xdotool key alt+f
sleep 0.5
xdotool key x
farewell=$(wait_for_sized_window "Velmora Biblical Astrology v1.0" 741 30) || fail "no farewell window after File, Exit"
eval "$(xdotool getwindowgeometry --shell "$farewell")"
xdotool mousemove $((X + 300)) $((Y + 100)) sleep 0.5 mousemove $((X + 441)) $((Y + 196)) sleep 0.5 click 1
wait_for_exit "$APP_PID" 30 || fail "Exit on the farewell window did not end the program"
[[ "$EXIT_STATUS" == 0 ]] || fail "the program ended with status $EXIT_STATUS"

# What the reminder stored on this first launch, where Windows users look.
[[ "$(reg_value "$settings" Install)" == 1 ]] || fail "no Install value under $settings"
[[ "$(reg_value "$settings" Duration)" =~ [0-9] ]] || fail "no Duration value under $settings"

# Every DLL installed was loaded, and nothing was loaded from elsewhere but
# Windows' own DLLs.
mapfile -t installed < <(cd "$user_folder" && find . -type f -name '*.dll' -o -type f -name "$name.exe" | sed 's|^\./||' | sort)
mapfile -t loaded < <(tr -d '\r' <"$WORK/program.log" | sed -n 's/.*Loaded L"\([^"]*\)".*/\1/p' | sort -u)
prefix=${user_folder_win//\\/\\\\}\\\\
mapfile -t from_folder < <(printf '%s\n' "${loaded[@]}" | grep -iF "$prefix" | sed "s|^.*$name\\\\\\\\||" | sed 's|\\\\|/|g' | sort -u)
[[ "$(printf '%s\n' "${from_folder[@]}")" == "$(printf '%s\n' "${installed[@]}")" ]] \
    || fail "installed: ${installed[*]}; loaded from the program's folder: ${from_folder[*]}"
for dll in "${loaded[@]}"; do
    [[ "${dll,,}" == "${prefix,,}"* || "$dll" == 'C:\\windows\\'* ]] \
        || fail "loaded from outside the program's folder and Windows: $dll"
done
echo "ok: the installed program: a reading, Help, settings in the registry, exactly its own DLLs"

# --- Uninstall: no program file, no shortcut, no entry; the settings stay.
run_windows "$user_folder/Uninstall.exe" /S
wait_for_wine 60 || fail "the uninstaller did not finish"
[[ ! -e "$user_folder" ]] || fail "uninstall: left behind: $(cd "$user_folder" && find . -type f)"
[[ ! -e "$user_shortcut" ]] || fail "uninstall: the Start-menu shortcut is still there"
! reg_value "$user_key" DisplayName >/dev/null || fail "uninstall: Apps & features still lists the program"
[[ "$(reg_value "$settings" Install)" == 1 ]] || fail "uninstall: the user's settings went"
echo "ok: uninstall per user: nothing left but the settings"

# --- A setup killed part-way: no program file without the uninstaller and
# the Apps & features entry that name it; the next setup makes it whole.
program_files() {
    if [[ -d "$user_folder" ]]; then (cd "$user_folder" && find . -type f ! -name Uninstall.exe | wc -l); else echo 0; fi
}
for moment in $moments; do
    # Not under timeout: the kill must reach the setup itself.
    wine "$setup" /S >>"$WORK/wine.log" 2>&1 &
    pid=$!
    PIDS+=("$pid")
    if [[ $moment == *s ]]; then
        sleep "${moment%s}"
        after="after ${moment%s} s"
    else
        for _ in $(seq 3000); do
            (($(program_files) >= moment)) && break
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.02
        done
        after="with $moment program files in place"
    fi
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    wait_for_wine 60 || fail "killed $after: Wine did not settle"
    files=$(program_files)
    entry=$(reg_value "$user_key" DisplayName || true)
    uninstaller=no
    [[ -f "$user_folder/Uninstall.exe" ]] && uninstaller=yes
    if ((files > 0)) || [[ $uninstaller == yes ]]; then
        [[ $uninstaller == yes && "$entry" == "$product" ]] \
            || fail "killed $after: $files program files, uninstaller: $uninstaller, entry: '$entry'"
        left="a copy with its uninstaller and entry ($files program files)"
    else
        left="no file"
    fi
    run_windows "$setup" /S
    [[ $RUN_STATUS == 0 ]] || fail "killed $after: the next setup ended with status $RUN_STATUS"
    diff <(cd "$user_folder" && find . -type f ! -name Uninstall.exe | sort) <(cd "$stage" && find . -type f | sort) \
        || fail "killed $after: the next setup did not make the install whole"
    reg_value "$user_key" EstimatedSize >/dev/null || fail "killed $after: the next setup left the entry unfinished"
    run_windows "$user_folder/Uninstall.exe" /S
    wait_for_wine 60 || fail "killed $after: the uninstaller did not finish"
    expect_nothing_installed "killed $after, set up again and uninstalled"
    echo "ok: a setup killed $after left $left; the next one made it whole"
done

# --- A folder that cannot be used: refused with status 4, nothing installed
# anywhere.
echo "a file, not a folder" >"$drive_c/NotAFolder"
for row in 'a drive that is not there|Q:\Velmora' 'a file in its place|C:\NotAFolder'; do
    IFS='|' read -r what folder <<<"$row"
    run_windows "$setup" /S "/D=$folder"
    [[ $RUN_STATUS == 4 ]] || fail "$what ($folder): the setup ended with status $RUN_STATUS, not 4"
    expect_nothing_installed "$what ($folder)"
    echo "ok: $what ($folder): refused with status 4, nothing installed"
done

# --- /D= picks the folder; a reinstall without it keeps that folder; the
# uninstall there keeps a file that was there before.
mkdir -p "$drive_c/Elsewhere"
echo mine >"$drive_c/Elsewhere/notes.txt"
run_windows "$setup" /S '/D=C:\Elsewhere'
[[ $RUN_STATUS == 0 && -f "$drive_c/Elsewhere/$name.exe" && ! -e "$user_folder" ]] || fail "/D= was not honoured"
run_windows "$setup" /S
[[ $RUN_STATUS == 0 ]] || fail "reinstall: status $RUN_STATUS"
[[ ! -e "$user_folder" && ! -e "$machine_folder" ]] || fail "reinstall: a second copy went into the default folder"
[[ "$(reg_value "$user_key" InstallLocation)" == 'C:\Elsewhere' ]] || fail "reinstall: the entry names another folder"
run_windows 'C:\Elsewhere\Uninstall.exe' /S
wait_for_wine 60 || fail "the uninstaller from C:\\Elsewhere did not finish"
[[ "$(cd "$drive_c/Elsewhere" && find . -type f)" == ./notes.txt ]] \
    || fail "after uninstalling from C:\\Elsewhere: $(cd "$drive_c/Elsewhere" && find . -type f)"
echo "ok: /D= honoured, kept by a reinstall, and only the program's files removed"

# --- An upgrade from an older version that shipped one more file.
run_windows "$older_setup" /S
[[ $RUN_STATUS == 0 && -f "$user_folder/retired.txt" ]] || fail "upgrade: the older version did not install"
run_windows "$setup" /S
[[ $RUN_STATUS == 0 ]] || fail "upgrade: status $RUN_STATUS"
[[ ! -e "$user_folder/retired.txt" ]] || fail "upgrade: the file the new version no longer ships is still there"
diff <(cd "$user_folder" && find . -type f ! -name Uninstall.exe | sort) <(cd "$stage" && find . -type f | sort) \
    || fail "upgrade: the folder does not hold exactly the new version's files"
[[ "$(reg_value "$user_key" DisplayVersion)" == 1.0 ]] || fail "upgrade: Apps & features shows another version"
[[ "$(reg_value "$settings" Install)" == 1 ]] || fail "upgrade: the user's settings went"
run_windows "$user_folder/Uninstall.exe" /S
wait_for_wine 60 || fail "upgrade: the uninstaller did not finish"
[[ ! -e "$user_folder" ]] || fail "upgrade: the uninstall left files"
echo "ok: upgrade from 0.9 in place: its extra file gone, the settings kept"

# --- For every user: Program Files, HKLM, the common Start menu; a reinstall
# without /AllUsers stays there. The per-user copy there before is replaced:
# one copy, one entry, one shortcut.
run_windows "$setup" /S
[[ $RUN_STATUS == 0 && -f "$user_folder/$name.exe" ]] || fail "all users: the per-user copy before it did not install"
for round in install reinstall; do
    if [[ $round == install ]]; then run_windows "$setup" /S /AllUsers; else run_windows "$setup" /S; fi
    [[ $RUN_STATUS == 0 ]] || fail "all users, $round: status $RUN_STATUS"
    wait_for_wine 60 || fail "all users, $round: the per-user copy's uninstaller did not finish"
    [[ -f "$machine_folder/$name.exe" && -f "$machine_shortcut" ]] || fail "all users, $round: not in Program Files"
    [[ ! -e "$user_folder" && ! -e "$user_shortcut" ]] || fail "all users, $round: the per-user copy is still there"
    [[ "$(reg_value "$machine_key" InstallLocation)" == "C:\\Program Files\\$name" ]] || fail "all users, $round: no HKLM entry"
    ! reg_value "$user_key" DisplayName >/dev/null || fail "all users, $round: an entry under HKCU"
done
echo "ok: for all users: Program Files and HKLM, in place of the per-user copy, kept by a reinstall"

# And the reverse: a per-user setup replaces the copy for every user.
run_windows "$setup" /S /CurrentUser
[[ $RUN_STATUS == 0 ]] || fail "per user after all users: status $RUN_STATUS"
wait_for_wine 60 || fail "per user after all users: the uninstaller did not finish"
[[ -f "$user_folder/$name.exe" && -f "$user_shortcut" ]] || fail "per user after all users: no per-user copy"
[[ ! -e "$machine_folder" && ! -e "$machine_shortcut" ]] || fail "per user after all users: the copy for all users is still there"
! reg_value "$machine_key" DisplayName >/dev/null || fail "per user after all users: Apps & features lists it under HKLM too"
run_windows "$user_folder/Uninstall.exe" /S
wait_for_wine 60 || fail "per user after all users: the uninstaller did not finish"
expect_nothing_installed "per user after all users, uninstalled"
echo "ok: a per-user setup replaced the copy for all users, and was removed clean"

# Two setups of the two modes at once: one installs, the other is refused.
timeout 120 wine "$setup" /S /AllUsers >>"$WORK/wine.log" 2>&1 &
one=$!
timeout 120 wine "$setup" /S /CurrentUser >>"$WORK/wine.log" 2>&1 &
other=$!
wait_for_exit "$one" 120 || fail "two setups at once: the first did not end"
one_status=$EXIT_STATUS
wait_for_exit "$other" 120 || fail "two setups at once: the second did not end"
wait_for_wine 60 || fail "two setups at once: Wine did not settle"
copies=0
[[ -e "$user_folder" ]] && copies=$((copies + 1))
[[ -e "$machine_folder" ]] && copies=$((copies + 1))
entries=0
reg_value "$user_key" DisplayName >/dev/null && entries=$((entries + 1))
reg_value "$machine_key" DisplayName >/dev/null && entries=$((entries + 1))
((copies == 1 && entries == 1)) \
    || fail "two setups at once (status $one_status and $EXIT_STATUS): $copies copies, $entries entries"
for folder in "$user_folder" "$machine_folder"; do
    [[ -e "$folder" ]] || continue
    run_windows "$folder/Uninstall.exe" /S
    wait_for_wine 60 || fail "two setups at once: the uninstaller did not finish"
done
expect_nothing_installed "two setups at once, uninstalled"
echo "ok: two setups at once (status $one_status and $EXIT_STATUS): one copy, one entry"

# --- Below the lowest Windows the shipped DLLs run on: refused, nothing installed.
pose_as win81
run_windows "$setup" /S
pose_as win10
[[ $RUN_STATUS == 3 ]] || fail "Windows 8.1: the setup ended with status $RUN_STATUS, not 3"
[[ ! -e "$user_folder" && ! -e "$machine_folder" ]] || fail "Windows 8.1: the setup installed the program"
echo "ok: on Windows 8.1 the setup refuses with status 3"

echo "PASS: per user and for all users, refusals while running, reinstall, upgrade, licences, manifest, oldest Windows"
