#!/usr/bin/env bash
# Kills a headless game that saves every frame, N times at random moments (kill -9), and restarts
# it each time. Each start checks the save the killed run left: it opens without being repaired or
# set aside, SQLite's integrity check passes, and every value of the last frame recorded as saved
# is still stored. Prints the kills, the losses and the integrity failures; fails on any.
#   tools/crash-test.sh [N] [BUILD_DIR]
# N defaults to 50; BUILD_DIR (default build/default) holds crash_writer. CRASH_SEED (default 1)
# picks the kill moments, so a run can be repeated; CRASH_KEEP=1 keeps the directory to look at.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-50}
build=${2:-build/default}
writer="$build/crash_writer"
if [ ! -x "$writer" ]; then
    echo "no $writer: build it first (cmake --build --preset default)" >&2
    exit 2
fi
dir=$(mktemp -d)
pid=
cleanup() {
    if [ -n "$pid" ]; then kill -9 "$pid" 2>/dev/null || true; fi
    [ -n "${CRASH_KEEP:-}" ] && echo "kept $dir" >&2 || rm -rf "$dir"
}
trap cleanup EXIT
RANDOM=${CRASH_SEED:-1}
lost=0
failures=0

# Adds the losses and failures of one check line ("check: ..., lost L, integrity failures F").
tally() {
    local line
    line=$(grep -m1 '^check:' "$1" || true)
    if [ -z "$line" ]; then
        echo "run $2: no check line" >&2
        cat "$1" >&2
        failures=$((failures + 1))
        return
    fi
    local l f
    l=$(sed -n 's/.*lost \([0-9]*\).*/\1/p' <<<"$line")
    f=$(sed -n 's/.*integrity failures \([0-9]*\).*/\1/p' <<<"$line")
    if [ "$l" != 0 ] || [ "$f" != 0 ]; then
        echo "run $2: $line" >&2
        grep -v '^check:' "$1" >&2 || true
    fi
    lost=$((lost + l))
    failures=$((failures + f))
}

for ((i = 1; i <= kills; i++)); do
    out="$dir/run-$i.out"
    "$writer" --data-dir "$dir/data" >"$out" 2>&1 &
    pid=$!
    # The check comes first; the kill falls somewhere in the saving frames after it.
    for ((w = 0; w < 2000; w++)); do
        grep -q '^check:' "$out" 2>/dev/null && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.005
    done
    sleep "0.$(printf '%03d' $((20 + RANDOM % 380)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=
    tally "$out" "$i"
done
"$writer" --data-dir "$dir/data" --check-only >"$dir/last.out" 2>&1 || true
tally "$dir/last.out" last

echo "kills: $kills  losses: $lost  integrity failures: $failures"
[ "$lost" -eq 0 ] && [ "$failures" -eq 0 ]
