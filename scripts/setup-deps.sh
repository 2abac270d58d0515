#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what building, running and testing the program needs on Debian 12,
# and nothing when everything is already there.
#   scripts/setup-deps.sh          build and run the program (on X11 or Wayland)
#   scripts/setup-deps.sh --tests  also what the tests use (Xvfb, xdotool, xclip,
#                                  xwd to read back what a window shows,
#                                  a window manager (openbox) with wmctrl,
#                                  weston, appstream, lintian, and dbus-launch,
#                                  which starts a message bus through the X
#                                  display where a session has none, and gpg
#                                  for the signed-release test, reuse for the
#                                  licence check, and zip with Debian's SPDX
#                                  licence list for the bill-of-materials test)
#   scripts/setup-deps.sh --package    also what builds the Debian package from debian/
#                                      and checks it (debhelper, lintian, hardening-check)
#   scripts/setup-deps.sh --debian     also what builds it in a clean chroot and
#                                      checks it the Debian way (mmdebstrap, sbuild,
#                                      blhc, autopkgtest, reprotest), the licence
#                                      checker (reuse) and gpg for signed releases
#   scripts/setup-deps.sh --benchmark  also what the benchmark builds against,
#                                      the accessibility bus a screen reader uses,
#                                      and the displays and clipboard holders
#                                      the paste costs are measured with
#   scripts/setup-deps.sh --windows    also what cross-builds the Windows edition
#                                      and tests it under Wine
set -euo pipefail

# Wayland: the program reaches its window's xdg_toplevel through Qt's private
# native interface and the xdg-shell protocol header, and runs through Qt's
# Wayland platform plugin.
packages=(build-essential cmake pkg-config qt6-base-dev qt6-base-private-dev libfontconfig-dev libxcb1-dev libwayland-dev wayland-protocols
    qt6-qpa-plugins qt6-wayland fonts-dejavu-core)
# The source package's build and checks: dpkg-buildpackage with debhelper,
# mk-build-deps (devscripts, through equivs), hardening-check (devscripts).
debian_build=(dpkg-dev debhelper devscripts equivs fakeroot lintian)
case "${1:-}" in
--tests) packages+=(xvfb xauth xdotool xclip x11-utils x11-apps openbox wmctrl weston desktop-file-utils appstream lintian dbus-x11 gnupg gpgv reuse
    diatheke sword-text-web
    zip unzip python3-license-expression) ;;
--package) packages+=("${debian_build[@]}") ;;
--debian) packages+=("${debian_build[@]}" mmdebstrap sbuild uidmap blhc autopkgtest reprotest diffoscope-minimal reuse gnupg gpgv
    xvfb xauth xdotool weston) ;;
--benchmark) packages+=(libxcb1-dev dbus-daemon dbus-bin dbus-session-bus-common at-spi2-core xvfb xclip weston wl-clipboard) ;;
--screenshots) packages+=(imagemagick) ;;
--windows) packages+=(g++-mingw-w64-x86-64-posix ninja-build dpkg-dev wine wine64 nsis zip fonts-wine osslsigncode openssl python3
    xvfb xauth xdotool xclip) ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
    sudo_cmd=()
elif command -v sudo >/dev/null; then
    sudo_cmd=(sudo)
else
    echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
