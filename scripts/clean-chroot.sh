#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Makes the clean Debian 12 build chroot that sbuild --chroot-mode=unshare
# builds the package in (scripts/package.sh --chroot), once: mmdebstrap
# makes it from this machine's own apt entries, into
# ${XDG_CACHE_HOME:-~/.cache}/velmora/, and it is made again only when those
# entries change. One run at a time makes or reads it; a second waits.
#   scripts/clean-chroot.sh          make it if needed and say where it is
#   scripts/clean-chroot.sh --path   only print the tarball's path
# Unshare mode maps the build's users to root's subordinate ids: when
# /etc/subuid or /etc/subgid has no range for root, one is added, and said.
set -euo pipefail
cache=${XDG_CACHE_HOME:-$HOME/.cache}/velmora
# The apt entries name the mirror; the chroot is keyed by them, so that a
# machine with other entries makes its own. The source entries that
# scripts/windows.sh adds for a moment (velmora-*) are not the machine's.
mapfile -t lists < <(find /etc/apt/sources.list /etc/apt/sources.list.d -maxdepth 1 -type f \
    \( -name sources.list -o -name '*.list' -o -name '*.sources' \) ! -name 'velmora-*' 2>/dev/null | LC_ALL=C sort)
entries=$( ((${#lists[@]})) && cat "${lists[@]}" | grep -v '^[[:space:]]*#' || true)
[[ -n $entries ]] || { echo "clean-chroot: this machine has no apt entries to make a chroot from" >&2; exit 1; }
key=$(sha256sum <<<"$entries" | cut -c1-12)
tarball=$cache/sbuild-bookworm-amd64-$key.tar
if [[ ${1:-} == --path ]]; then
    echo "$tarball"
    exit 0
fi

user=$(id -un)
for file in /etc/subuid /etc/subgid; do
    if ! grep -q "^$user:" "$file" 2>/dev/null; then
        echo "$user:100000:65536" >>"$file"
        echo "clean-chroot: added $user:100000:65536 to $file (unshare mode maps the chroot's users there)"
    fi
done

mkdir -p "$cache"
exec 9>"$cache/.chroot-lock"
if ! flock -n 9; then
    echo "== waiting for another scripts/clean-chroot.sh, which is making the chroot =="
    flock 9
fi
if [[ ! -s $tarball ]]; then
    echo "== making the clean build chroot (mmdebstrap, from this machine's apt entries)"
    from=$SECONDS
    rm -f "$cache"/sbuild-bookworm-amd64-*.tar "$tarball.part"
    mmdebstrap --quiet --variant=buildd --mode=unshare --format=tar bookworm "$tarball.part" - <<<"$entries"
    mv "$tarball.part" "$tarball"
    echo "== made in $((SECONDS - from)) s"
fi
echo "$tarball"
