#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the build into a throw-away prefix and checks that every file a
# desktop needs is there and valid, and that the desktop knows the running
# program by its installed entry: the id it gives a Wayland compositor and
# the class X11 shows are the ones the entry names. Fails loudly on anything
# missing.
# The build folder comes second when lib.sh has started this script again
# in a network namespace of its own, with the arguments set below.
build=${2:-${1:?usage: check_install.sh <build folder>}}
set -- "(the installed program, set below)" "$build"
source "$(dirname "$0")/../e2e/lib.sh"
prefix="$WORK/prefix"
PROGRAM="$prefix/bin/VelmoraFreeBiblicalAstrology"

cmake --install "$build" --prefix "$prefix" >/dev/null

# The one desktop entry names the application id.
entries=("$prefix"/share/applications/*.desktop)
[[ ${#entries[@]} == 1 && -f "${entries[0]}" ]] || fail "expected one desktop entry, found: ${entries[*]}"
desktop=${entries[0]}
id=$(basename "$desktop" .desktop)
[[ "$id" =~ ^[A-Za-z][A-Za-z0-9_]*(\.[A-Za-z][A-Za-z0-9_]*){2,}$ ]] || fail "the desktop entry's name $id is no reverse-DNS id"

expect=(
    bin/VelmoraFreeBiblicalAstrology
    "share/metainfo/$id.metainfo.xml"
    share/man/man1/VelmoraFreeBiblicalAstrology.1.gz
)
for size in 16 32 48 64 128 256; do
    expect+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expect[@]}"; do
    [[ -s "$prefix/$file" ]] || fail "$file was not installed"
done
[[ -x "$PROGRAM" ]] || fail "the program is not executable"

desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=VelmoraFreeBiblicalAstrology' "$desktop" || fail "the desktop entry starts something else"
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry names another icon than $id"

# AppStream: valid without looking anything up on the network (its
# screenshots and pages lie on hosts that no test may reach), and about the
# same id and entry.
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
appstreamcli validate --no-net --pedantic "$metainfo" || fail "the AppStream metadata does not validate"
grep -q "<id>$id</id>" "$metainfo" || fail "the AppStream metadata gives another id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
    || fail "the AppStream metadata launches another desktop entry"

# Each icon is a PNG of the size its folder says.
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')
    [[ "$width" == "$size" && "$height" == "$size" ]] || fail "the ${size}px icon is ${width}x${height}"
done

# The manual page reads without a complaint from man.
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z \
    "$prefix/share/man/man1/VelmoraFreeBiblicalAstrology.1.gz" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "the manual page has faults: $warnings"

# X11: the window's class is the entry's StartupWMClass.
start_display
start_program
window=$(wait_for_window "Velmora Biblical Astrology v1.0") || fail "the installed program showed no window on X11"
class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
[[ -n "$class" && "$class" == "$wm_class" ]] || fail "X11 shows the class '$class', the entry says '$wm_class'"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true
rm -f "$XDG_RUNTIME_DIR"/*.lock

# Wayland: the id the program gives the compositor is the entry's.
kill "$XVFB_PID"
unset DISPLAY XVFB_PID
start_weston
QT_QPA_PLATFORM=wayland start_program
for _ in $(seq 100); do
    grep -q 'set_app_id(' "$WORK/weston.log" && break
    sleep 0.1
done
announced=$(sed -n 's/.*xdg_toplevel@[0-9]*\.set_app_id("\([^"]*\)").*/\1/p' "$WORK/weston.log" | head -n1)
[[ "$announced" == "$id" ]] || fail "on Wayland the program calls itself '$announced', the entry is $id.desktop"
echo "PASS: program, desktop entry $id.desktop, AppStream metadata, manual page, icons; X11 and Wayland know the window by the entry"
