#!/usr/bin/env bash
# Interleaved rounds of the physics step benchmark next to the peer particle fluid, for figures whose
# ratios are taken in the same round.
#
#   tools/physics_rounds.sh [-r ROUNDS] [-a OTHER_BENCH] [COUNTS...]
#
# Each round runs the peer (`lfbench glass N 0 8`, from $PEER or ../shared/peer/lfbench beside the
# project; left out when it is not there) for each drop count, then `bench_physics glass COUNTS`
# (default 1000 2000 4000). Every round's figures are printed, then the median of each over the
# rounds, with its ratio to the peer's where there is one.
#
# With -a OTHER_BENCH, a second bench_physics build runs in the same rounds: first this one, then the
# other, and the other way round in the next round. (On a virtual machine, runs one after another can
# alternate between a fast and a slow placement of the solver's threads; strict alternation would give
# every fast run to one of the two builds.)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
rounds=6
other=""
while getopts "r:a:" opt; do
    case "$opt" in
    r) rounds="$OPTARG" ;;
    a) other="$OPTARG" ;;
    *) echo "usage: $0 [-r ROUNDS] [-a OTHER_BENCH] [COUNTS...]" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
counts=("$@")
[ ${#counts[@]} -gt 0 ] || counts=(1000 2000 4000)

bench="$root/build/release/bench/bench_physics"
peer="${PEER:-$root/../shared/peer/lfbench}"
if [ ! -x "$bench" ]; then
    echo "physics_rounds: $bench is not built (cmake --build build/release)" >&2
    exit 1
fi
if [ -n "$other" ] && [ ! -x "$other" ]; then
    echo "physics_rounds: $other is not a program" >&2
    exit 1
fi
if [ ! -x "$peer" ]; then
    echo "physics_rounds: no peer at $peer; its figures are left out" >&2
    peer=""
fi
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

out="$(mktemp)"
trap 'rm -f "$out"' EXIT

# One line per figure: round, who, figure, value.
ours() { # who binary
    if ! "$2" glass "${counts[@]}" 2>/dev/null | awk -v r="$round" -v who="$1" '$1 == "METRIC" { print r, who, $2, $3 }'; then
        echo "physics_rounds: $2 failed in round $round" >&2
        exit 1
    fi
}
for round in $(seq "$rounds"); do
    if [ -n "$peer" ]; then
        for n in "${counts[@]}"; do
            ms="$("$peer" glass "$n" 0 8 | sed -n 's/.*step_med_ms=\([0-9.]*\).*/\1/p')"
            if [ -n "$ms" ]; then echo "$round peer step_${n}_drops_ms $ms"; fi
        done
    fi
    if [ -z "$other" ]; then
        ours this "$bench"
    elif [ $((round % 2)) -eq 1 ]; then
        ours this "$bench"
        ours other "$other"
    else
        ours other "$other"
        ours this "$bench"
    fi
done >"$out"

# The peer's figure for a drop count stands beside each of ours for that count (threaded and one
# thread); the processor time has no ratio.
awk '
    function peerOf(f,   n) {
        n = f
        sub(/_1thread_ms$/, "_ms", n)
        return n
    }
    function median(w, f,   n, r, i, j, t, a) {
        n = 0
        for (r = 1; r <= last; ++r)
            if ((w SUBSEP f SUBSEP r) in v) a[++n] = v[w, f, r]
        if (n == 0) return -1
        for (i = 2; i <= n; ++i)
            for (j = i; j > 1 && a[j - 1] > a[j]; --j) { t = a[j]; a[j] = a[j - 1]; a[j - 1] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    function show(label, w, f, x, p) {
        line = sprintf("%-9s %-5s %-30s %8.3f", label, w, f, x)
        if (p > 0 && f !~ /_cpu_ms$/) line = line sprintf("   peer %.3f   ratio %.2f", p, x / p)
        print line
    }
    {
        v[$2, $3, $1] = $4
        if ($1 > last) last = $1
        if (!(($2 SUBSEP $3) in seen)) { seen[$2, $3] = 1; order[++count] = $2 SUBSEP $3 }
    }
    END {
        for (r = 1; r <= last; ++r)
            for (k = 1; k <= count; ++k) {
                split(order[k], wf, SUBSEP)
                if (wf[1] == "peer" || wf[2] !~ /_ms$/ || !((wf[1] SUBSEP wf[2] SUBSEP r) in v)) continue
                p = ("peer" SUBSEP peerOf(wf[2]) SUBSEP r) in v ? v["peer", peerOf(wf[2]), r] : 0
                show("round " r, wf[1], wf[2], v[wf[1], wf[2], r], p)
            }
        print ""
        for (k = 1; k <= count; ++k) {
            split(order[k], wf, SUBSEP)
            if (wf[1] == "peer") continue
            m = median(wf[1], wf[2])
            p = median("peer", peerOf(wf[2]))
            if (wf[2] ~ /_ms$/) show("median", wf[1], wf[2], m, p)
            else printf("%-9s %-5s %-30s %8g\n", "median", wf[1], wf[2], m)
        }
    }' "$out"
