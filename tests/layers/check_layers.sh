#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Checks that the code's layers point one way:
#   app -> lifecycle -> ui -> links -> platform, and ui -> engine,
# that the engine includes nothing of Qt (its tests are Qt Test programs),
# that no two files include each other round a loop, and that platform's
# folders (one per concern) depend on each other without a loop either.
# Includes are written with the bare file name, so each is found by its name
# among the project's files. Prints every dependency between layers and
# between platform's folders, and fails naming each include that breaks a
# rule.
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
cd "$root"

layers=(app lifecycle ui links platform engine)
# What each layer may include besides itself.
declare -A may=(
    [app]="lifecycle ui links platform engine"
    [lifecycle]="ui links platform engine"
    [ui]="links platform engine"
    [links]="platform"
    [platform]=""
    [engine]=""
)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fault() {
    echo "FAULT: $*"
    faults=$((faults + 1))
}

# Every source file of the layers, and the layer it belongs to (a folder's
# tests belong to it).
find "${layers[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort >"$work/files"
# The file an include names: the one file of that name (or path ending).
resolve() {
    local name=$1
    grep -E "(^|/)${name//./\\.}\$" "$work/files" || true
}

: >"$work/file-edges"
: >"$work/layer-edges"
: >"$work/concern-edges"
while read -r file; do
    layer=${file%%/*}
    if [[ $layer == engine && $file != engine/tests/* ]] && grep -qE '^\s*#\s*include\s*<Q' "$file"; then
        fault "$file includes Qt: $(grep -E '^\s*#\s*include\s*<Q' "$file" | head -1)"
    fi
    while read -r name; do
        [[ $name == *.moc ]] && continue
        mapfile -t found < <(resolve "$name")
        ((${#found[@]} == 0)) && continue # generated, or a test's support file
        if ((${#found[@]} > 1)); then
            fault "$file includes \"$name\", which names ${#found[@]} files: ${found[*]}"
            continue
        fi
        target=${found[0]}
        to=${target%%/*}
        echo "$file $target" >>"$work/file-edges"
        if [[ $to != "$layer" ]]; then
            echo "$layer -> $to" >>"$work/layer-edges"
            if [[ " ${may[$layer]} " != *" $to "* ]]; then
                fault "$file includes $target: $layer may not use $to"
            fi
        elif [[ $layer == platform ]]; then
            # platform/<concern>/..., or a file of platform's own top.
            from_concern=$(cut -d/ -f2 <<<"$file")
            to_concern=$(cut -d/ -f2 <<<"$target")
            [[ $from_concern == *.* ]] && from_concern=.
            [[ $to_concern == *.* ]] && to_concern=.
            [[ $from_concern != "$to_concern" ]] && echo "$from_concern $to_concern" >>"$work/concern-edges"
        fi
    done < <(sed -nE 's/^\s*#\s*include\s*"([^"]+)".*/\1/p' "$file")
done <"$work/files"

echo "== layers: who includes whom (files)"
sort "$work/layer-edges" | uniq -c | awk '{ printf "  %-10s -> %-10s %3d\n", $2, $4, $1 }'
echo "== platform's folders: who includes whom"
sort -u "$work/concern-edges" | awk '{ printf "  %-10s -> %s\n", $1, $2 }'

# tsort names a loop on its standard error.
for graph in file-edges concern-edges; do
    if ! tsort "$work/$graph" >/dev/null 2>"$work/loop"; then
        fault "a loop of includes ($graph): $(tr '\n' ' ' <"$work/loop")"
    fi
done

echo "== $(wc -l <"$work/files") files, $(sort -u "$work/file-edges" | wc -l) includes between them, $faults faults"
((faults == 0))
