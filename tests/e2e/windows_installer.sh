#!/usr/bin/env bash
# The Windows edition as a Windows user meets it, under Wine in a throw-away
# prefix: the setup program installs silently for the machine into Program
# Files with a Start-menu shortcut and an Apps & features entry; the
# installed program refuses a second copy, gives a reading by keyboard,
# opens a Help page, keeps its settings under
# HKEY_CURRENT_USER\Software\VelmoraFreeBiblicalAstrology\Settings, loads
# exactly the DLLs installed beside it, and ends through the farewell window
# with status 0; the silent uninstaller leaves no program file and no
# shortcut, and leaves the settings. A second install honours /D=.
#   windows_installer.sh <VelmoraFreeBiblicalAstrology-<version>-setup.exe>
setup=${1:?usage: windows_installer.sh <setup program>}
set -- "(the installed program, set below)"
source "$(dirname "$0")/lib.sh"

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
drive_c="$WINEPREFIX/drive_c"
folder="$drive_c/Program Files/VelmoraFreeBiblicalAstrology"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Velmora Free Biblical Astrology.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\VelmoraFreeBiblicalAstrology'
PROGRAM='C:\Program Files\VelmoraFreeBiblicalAstrology\VelmoraFreeBiblicalAstrology.exe'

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

# --- A silent install, into Program Files.
timeout 120 wine "$setup" /S || fail "the silent install failed"
[[ -f "$folder/VelmoraFreeBiblicalAstrology.exe" ]] || fail "no program in Program Files"
[[ -f "$folder/Uninstall.exe" ]] || fail "no uninstaller"
[[ -f "$shortcut" ]] || fail "no Start-menu shortcut"
[[ "$(reg_value "$uninstall_key" DisplayName)" == "Velmora Free Biblical Astrology" ]] \
    || fail "Apps & features shows no entry for the program"
[[ "$(reg_value "$uninstall_key" Publisher)" == "Velmora Softwares" ]] || fail "Apps & features names no publisher"
[[ "$(reg_value "$uninstall_key" DisplayVersion)" == 1.0 ]] || fail "Apps & features shows no version"
[[ "$(reg_value "$uninstall_key" DisplayIcon)" == 'C:\Program Files\VelmoraFreeBiblicalAstrology\VelmoraFreeBiblicalAstrology.exe,0' ]] \
    || fail "Apps & features shows no program icon"
size=$(reg_value "$uninstall_key" EstimatedSize) || fail "Apps & features shows no size"
((size > 1000)) || fail "Apps & features gives a size of $size KB"
mapfile -t installed < <(cd "$folder" && find . -type f ! -name Uninstall.exe | sed 's|^\./||' | sort)

# --- The installed program, as the shortcut starts it, telling which DLLs it loads.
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
settings='HKCU\Software\VelmoraFreeBiblicalAstrology\Settings'
[[ "$(reg_value "$settings" Install)" == 1 ]] || fail "no Install value under $settings"
[[ "$(reg_value "$settings" Duration)" =~ [0-9] ]] || fail "no Duration value under $settings"

# Every DLL installed was loaded, and nothing was loaded from elsewhere but
# Windows' own DLLs.
mapfile -t loaded < <(tr -d '\r' <"$WORK/program.log" | sed -n 's/.*Loaded L"\([^"]*\)".*/\1/p' | sort -u)
mapfile -t from_folder < <(printf '%s\n' "${loaded[@]}" \
    | sed -n 's|^C:\\\\Program Files\\\\VelmoraFreeBiblicalAstrology\\\\||p' | sed 's|\\\\|/|g' | sort -u)
[[ "$(printf '%s\n' "${from_folder[@]}")" == "$(printf '%s\n' "${installed[@]}")" ]] \
    || fail "installed: ${installed[*]}; loaded from the program's folder: ${from_folder[*]}"
for dll in "${loaded[@]}"; do
    [[ "$dll" == 'C:\\Program Files\\VelmoraFreeBiblicalAstrology\\'* || "$dll" == 'C:\\windows\\'* ]] \
        || fail "loaded from outside the program's folder and Windows: $dll"
done

# --- The silent uninstall: no program file, no shortcut, no entry; the settings stay.
timeout 60 wine "$folder/Uninstall.exe" /S || fail "the silent uninstall failed"
wait_for_wine 60 || fail "the uninstaller did not finish"
[[ ! -e "$folder" ]] || fail "left behind: $(cd "$folder" && find . -type f)"
[[ ! -e "$shortcut" ]] || fail "the Start-menu shortcut is still there"
! reg_value "$uninstall_key" DisplayName >/dev/null || fail "Apps & features still lists the program"
[[ "$(reg_value "$settings" Install)" == 1 ]] || fail "uninstalling took the user's settings away"

# --- /D= picks the folder; uninstalling there keeps a file that was there before.
mkdir -p "$drive_c/Elsewhere"
echo mine >"$drive_c/Elsewhere/notes.txt"
timeout 120 wine "$setup" /S '/D=C:\Elsewhere' || fail "the silent install into C:\\Elsewhere failed"
[[ -f "$drive_c/Elsewhere/VelmoraFreeBiblicalAstrology.exe" && ! -e "$folder" ]] || fail "/D= was not honoured"
timeout 60 wine 'C:\Elsewhere\Uninstall.exe' /S || fail "the silent uninstall from C:\\Elsewhere failed"
wait_for_wine 60 || fail "the uninstaller from C:\\Elsewhere did not finish"
[[ "$(cd "$drive_c/Elsewhere" && find . -type f)" == ./notes.txt ]] \
    || fail "after uninstalling from C:\\Elsewhere: $(cd "$drive_c/Elsewhere" && find . -type f)"
echo "PASS: silent install, a reading, Help, farewell exit, settings in the registry, clean uninstall"
