# SPDX-FileCopyrightText: 2026 Velmora Softwares <software@velmora.example>
#
# SPDX-License-Identifier: GPL-3.0-or-later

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
# The ratio of the medians of the launches in $work/$1 and $work/$2, taken
# in turns (line n of one beside line n of the other), and its 95 % interval:
# the middle 95 % of that ratio over 2000 draws of as many launch pairs, drawn
# from the measured ones with repeats (a bootstrap). Pairs are kept together,
# so a stretch of load on the machine weighs on both sides alike. Prints
# "<ratio> <low> <high>"; the draws start from a fixed seed, so the same
# launches give the same interval.
ratio_interval() {
    paste "$work/$1" "$work/$2" | awk -v draws=2000 '
        function median(v, n,    i, j, t) {
            for (i = 2; i <= n; i++) {
                t = v[i]
                for (j = i - 1; j >= 1 && v[j] > t; j--) v[j + 1] = v[j]
                v[j + 1] = t
            }
            return (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        NF == 2 { n++; a[n] = $1; b[n] = $2; x[n] = $1; y[n] = $2 }
        END {
            if (n == 0) { print "- - -"; exit }
            whole = median(x, n) / median(y, n)
            srand(26)
            for (k = 1; k <= draws; k++) {
                for (i = 1; i <= n; i++) { j = int(rand() * n) + 1; x[i] = a[j]; y[i] = b[j] }
                r[k] = median(x, n) / median(y, n)
            }
            median(r, draws)
            printf "%.3f %.3f %.3f\n", whole, r[int(draws * 0.025 + 0.5)], r[int(draws * 0.975 + 0.5)]
        }'
}
# A goal of "at most <goal>" judged by a 95 % interval <low> <high>: met when
# the whole interval is within it, missed when all of it is above, unclear
# when it straddles the goal and more launches (or a quieter machine) are
# needed to tell.
interval_verdict() {
    awk -v lo="$1" -v hi="$2" -v goal="$3" \
        'BEGIN {print (hi <= goal) ? "met" : (lo > goal) ? "MISSED" : "unclear"}'
}
row() { printf '%-42s %12s %12s %12s %9s  %s\n' "$@"; }
# The machine, for a table's header: cores, memory and kernel.
machine() {
    echo "$(nproc) cores, $(awk '/MemTotal/ {printf "%.0f GiB", $2 / 1048576}' /proc/meminfo), $(uname -r)"
}
