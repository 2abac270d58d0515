#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Draws the README's pictures of every window from the real program on a
# private Xvfb display: the input pane, both result pages, the About window
# and the farewell window. Writes docs/screenshots/*.png.
#   scripts/screenshots.sh            the Linux program's windows
#   scripts/screenshots.sh --windows  the Windows edition's sun-sign details
#                                     and farewell window under Wine (after
#                                     scripts/windows.sh)
#   scripts/screenshots.sh --public-domain
#                                     the Biblical results of a build with
#                                     -DVELMORA_VERSES=public-domain (a
#                                     Pisces reading, whose verses are the
#                                     longest), in build-public-domain/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup-deps.sh" --tests
command -v import >/dev/null || "$root/scripts/setup-deps.sh" --screenshots

if [[ ${1:-} == --windows ]]; then
    # The portable folder that scripts/windows.sh zips: the program with its DLLs.
    program=$(find "$root/build-windows" -maxdepth 2 -path '*/VelmoraFreeBiblicalAstrology-*/VelmoraFreeBiblicalAstrology.exe' \
        | head -n1)
    [[ -n $program ]] || { echo "screenshots: run scripts/windows.sh first" >&2; exit 1; }
    launch=(wine "$program")
elif [[ ${1:-} == --public-domain ]]; then
    build="$root/build-public-domain"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMORA_WERROR=ON \
        -DVELMORA_VERSES=public-domain >/dev/null
    cmake --build "$build" -j2 --target VelmoraFreeBiblicalAstrology >/dev/null
    launch=("$build/app/VelmoraFreeBiblicalAstrology")
else
    build="$root/build"
    cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVELMORA_WERROR=ON >/dev/null
    cmake --build "$build" -j2 >/dev/null
    launch=("$build/app/VelmoraFreeBiblicalAstrology")
fi
out="$root/docs/screenshots"
mkdir -p "$out"

work=$(mktemp -d)
cleanup() {
    [[ -n "${app:-}" ]] && kill "$app" 2>/dev/null || true
    [[ "${launch[0]}" == wine ]] && wineserver -k 2>/dev/null || true
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$root/scripts/private-display.sh"
start_private_display "$work" || { echo "screenshots: could not start Xvfb" >&2; exit 1; }
export XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM

window() { # title [width]: the id of the visible window with that title
    for _ in $(seq 100); do
        for id in $(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null); do
            eval "$(xdotool getwindowgeometry --shell "$id")"
            if [[ -z "${2:-}" || "$WIDTH" == "$2" ]]; then echo "$id"; return; fi
        done
        sleep 0.1
    done
    echo "screenshots: no window '$1'" >&2
    exit 1
}
shot() { sleep 0.4; import -window "$1" "$out/$2.png"; }

if [[ ${1:-} == --windows ]]; then
    # A throw-away Wine prefix, without Mono or Gecko prompts.
    export WINEPREFIX="$work/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    timeout 120 wineboot -i >/dev/null 2>&1 || true
fi
"${launch[@]}" &
app=$!
main=$(window "Velmora Biblical Astrology v1.0")
eval "$(xdotool getwindowgeometry --shell "$main")"
mx=$X my=$Y mh=$HEIGHT

# 15 August: a Leo reading; 1 March, a Pisces one, for the public-domain build.
days=14 months=7
[[ ${1:-} != --public-domain ]] || days=0 months=2
xdotool type --delay 20 "Mary"
xdotool key Tab
for _ in $(seq "$days"); do xdotool key Down; done
xdotool key Tab
for _ in $(seq "$months"); do xdotool key Down; done
[[ -n ${1:-} ]] || shot "$main" input-pane
xdotool key Tab Tab space
if [[ ${1:-} == --windows ]]; then
    # Wine's own fonts stand in for Windows' (Tahoma for the farewell
    # window's captions and the menus): Debian's fonts-wine.
    shot "$main" windows-sun-sign-details
    xdotool key alt+f
    sleep 0.5
    xdotool key x
    farewell=$(window "Velmora Biblical Astrology v1.0" 741)
    # A window shown without activation paints once the pointer passes.
    eval "$(xdotool getwindowgeometry --shell "$farewell")"
    for spot in "300 100" "441 196" "100 250" "20 20"; do
        read -r dx dy <<<"$spot"
        xdotool mousemove $((X + dx)) $((Y + dy)) sleep 0.3
    done
    xdotool windowraise "$farewell" 2>/dev/null || true
    sleep 1
    shot "$farewell" windows-farewell
    echo "screenshots written to $out/windows-sun-sign-details.png and $out/windows-farewell.png"
    exit 0
fi
[[ ${1:-} == --public-domain ]] || shot "$main" sun-sign-details
client_top=$((my + mh - 481))
xdotool mousemove $((mx + 200)) $((client_top + 38)) click 1
if [[ ${1:-} == --public-domain ]]; then
    shot "$main" public-domain-biblical-results
    echo "screenshot written to $out/public-domain-biblical-results.png"
    exit 0
fi
shot "$main" biblical-results

xdotool mousemove $((mx + 50)) $((my + 10)) click 1
sleep 0.3
xdotool key a
about=$(window "Velmora Biblical Astrology v1.0" 415)
shot "$about" about
xdotool key Return

xdotool mousemove $((mx + 20)) $((my + 10)) click 1
sleep 0.3
xdotool key x
farewell=$(window "Velmora Biblical Astrology v1.0" 741)
shot "$farewell" farewell
echo "screenshots written to $out"
