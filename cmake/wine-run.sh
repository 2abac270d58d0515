#!/bin/sh
# Runs a Windows program under Wine with the Qt settings of the environment.
# Wine hands no QT_* variable on to Windows programs (so that a Linux
# desktop's Qt settings do not reach them), but it does hand on WINEQT_*
# as QT_*: a test's QT_QPA_PLATFORM=offscreen is passed on that way.
for name in $(env | sed -n 's/^\(QT_[A-Za-z0-9_]*\)=.*/\1/p'); do
    export "WINE$name=$(printenv "$name")"
done
exec wine "$@"
