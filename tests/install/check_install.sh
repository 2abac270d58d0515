#!/usr/bin/env bash
# Installs the build into a throw-away prefix and checks that every file a
# desktop needs is there and valid. Fails loudly on anything missing.
set -euo pipefail
build=${1:?usage: check_install.sh <build folder>}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
expect=(
    bin/VelmoraFreeBiblicalAstrology
    share/applications/velmora-free-biblical-astrology.desktop
)
for size in 16 32 48 64 128 256; do
    expect+=("share/icons/hicolor/${size}x${size}/apps/velmora-free-biblical-astrology.png")
done
for file in "${expect[@]}"; do
    [[ -s "$prefix/$file" ]] || fail "$file was not installed"
done
[[ -x "$prefix/bin/VelmoraFreeBiblicalAstrology" ]] || fail "the program is not executable"

desktop="$prefix/share/applications/velmora-free-biblical-astrology.desktop"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=VelmoraFreeBiblicalAstrology' "$desktop" || fail "the desktop entry starts something else"
grep -qx 'Icon=velmora-free-biblical-astrology' "$desktop" || fail "the desktop entry names another icon"

# Each icon is a PNG of the size its folder says.
for size in 16 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/velmora-free-biblical-astrology.png"
    read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')
    [[ "$width" == "$size" && "$height" == "$size" ]] || fail "the ${size}px icon is ${width}x${height}"
done
echo "PASS: program, desktop entry and icons installed"
