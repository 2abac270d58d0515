#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Compares what two builds of one commit made, file by file.
#   compare.sh <first folder> <second folder> <name> [<name> ...]
# Each name is a file or folder inside both; a folder is compared file by
# file, with its file list. Prints the sha256 of every file that is the same;
# on a difference, names each file that differs and, where diffoscope is
# installed, shows where the first difference lies. Exit status 1 on any
# difference.
set -euo pipefail
first=${1:?usage: compare.sh <first> <second> <name>...}
second=${2:?usage: compare.sh <first> <second> <name>...}
shift 2

files() {
    local top=$1 name=$2
    if [[ -d $top/$name ]]; then
        (cd "$top" && find "$name" -type f | LC_ALL=C sort)
    elif [[ -e $top/$name ]]; then
        echo "$name"
    fi
}

differ=()
for name in "$@"; do
    listed_first=$(files "$first" "$name")
    listed_second=$(files "$second" "$name")
    if [[ $listed_first != "$listed_second" ]]; then
        echo "DIFFERENT: the files in $name are not the same in both builds:" >&2
        diff <(echo "$listed_first") <(echo "$listed_second") >&2 || true
        differ+=("$name")
        continue
    fi
    [[ -n $listed_first ]] || { echo "MISSING: $name in both builds" >&2; differ+=("$name"); continue; }
    while IFS= read -r file; do
        a=$(sha256sum <"$first/$file" | cut -d' ' -f1)
        b=$(sha256sum <"$second/$file" | cut -d' ' -f1)
        if [[ $a == "$b" ]]; then
            echo "same  $a  $file"
        else
            echo "DIFFERENT  $file: $a against $b" >&2
            differ+=("$file")
        fi
    done <<<"$listed_first"
done

if ((${#differ[@]})); then
    if command -v diffoscope >/dev/null; then
        for file in "${differ[@]}"; do
            [[ -f $first/$file && -f $second/$file ]] || continue
            echo "--- where $file first differs (diffoscope):" >&2
            timeout 300 diffoscope --no-progress --max-report-size 20000 "$first/$file" "$second/$file" 2>&1 | head -n 60 >&2 || true
            break
        done
    fi
    echo "FAIL: the two builds differ in ${#differ[@]} file(s)" >&2
    exit 1
fi
echo "PASS: both builds are the same to the byte"
