#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# on_private_display.sh <test program> [arguments...]
# Runs an in-process test on an Xvfb display of its own, on Qt's X11
# platform: for the tests of what only X11 does, such as asking another
# program for the clipboard's text. The display ends with the test.
set -euo pipefail
work=$(mktemp -d)
trap '[[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null; rm -rf "$work"' EXIT
source "$(dirname "$0")/../../scripts/private-display.sh"
start_private_display "$work" || { echo "Xvfb did not start (scripts/setup-deps.sh --tests installs it)" >&2; exit 1; }
# No session bus here: D-Bus would otherwise try to start one through the
# display.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-session-bus"
export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
