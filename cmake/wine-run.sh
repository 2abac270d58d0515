#!/bin/sh

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs a Windows test program under Wine with the Qt settings of the
# environment, and prints its results.
#
# Wine hands no QT_* variable on to Windows programs (so that a Linux
# desktop's Qt settings do not reach them), but it does hand on WINEQT_* as
# QT_*: a test's QT_QPA_PLATFORM=offscreen is passed on that way.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    export "WINE$name=$(printenv "$name")"
done
# What a Qt Test program of this build writes to its standard output does
# not come through Wine, so it writes its results to a file, printed after.
results=$(mktemp)
trap 'rm -f "$results"' EXIT
status=0
wine "$@" -o "Z:$(printf '%s' "$results" | tr / '\\'),txt" || status=$?
cat "$results"
exit "$status"
