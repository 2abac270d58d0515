#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Rebuilds the picture generator and draws every picture into resources/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build-generator"
cmake -S "$root" -B "$build" -DBUILD_TESTING=OFF -DVELMORA_PICTURE_GENERATOR=ON >/dev/null
cmake --build "$build" -j2 --target draw_pictures
QT_QPA_PLATFORM=offscreen "$build/resources/generator/draw_pictures" "$root/resources"
