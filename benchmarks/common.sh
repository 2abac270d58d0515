# Sourced by scripts/benchmark.sh and benchmarks/windows_edition.sh once they
# have built what they measure: a scratch folder ($work) and a private Xvfb
# display, both gone on exit, and how both benchmarks sum up their launches
# and print their tables. A benchmark that starts more (a bus, Wine's server)
# ends it in a function `end_more`, which the exit calls first.
work=$(mktemp -d)
cleanup() {
    if declare -F end_more >/dev/null; then end_more || true; fi
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$root/scripts/private-display.sh"
if ! start_private_display "$work"; then
    echo "benchmark: could not start an Xvfb display server, so there is nothing to measure on" >&2
    exit 1
fi

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }
median() { sort -n | awk '{a[NR] = $1} END {m = (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2; print m}'; }
# The median of the launches written down in $work/$1.
med() { median <"$work/$1"; }
mib() { awk "BEGIN {printf \"%.1f\", $1 / 1024}"; }
ratio() { awk "BEGIN {printf \"%.2f\", $1 / $2}"; }
# Spread: the lowest and highest of the launches, so a noisy run shows.
spread() { sort -n "$work/$1" | awk 'NR == 1 {lo = $1} {hi = $1} END {printf "%s-%s", lo, hi}'; }
row() { printf '%-42s %12s %12s %12s %9s  %s\n' "$@"; }
# The machine, for a table's header: cores, memory and kernel.
machine() {
    echo "$(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), $(uname -r)"
}
