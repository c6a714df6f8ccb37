#!/usr/bin/env bash
# Plays the same soak (tools/soak.sh) on several seeds at once and sums them up:
#   tools/soak-seeds.sh HOURS SEED... [-- BUILD_DIR [OUT_DIR]]
#   tools/soak-seeds.sh 8 $(seq 1 12)
# Runs up to JOBS soaks side by side (default 4, at most 6: the machine is shared). Each seed's
# files go to OUT_DIR/seed-N (OUT_DIR defaults to soak-seeds-HOURSh under the build directory),
# its report to OUT_DIR/seed-N.log. Prints one line a seed and fails when any seed failed.
set -euo pipefail
cd "$(dirname "$0")/.."
usage="usage: tools/soak-seeds.sh HOURS SEED... [-- BUILD_DIR [OUT_DIR]]"
hours=${1:?$usage}
shift
seeds=()
while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    seeds+=("$1")
    shift
done
[ $# -gt 0 ] && shift
build=${1:-build/default}
out=${2:-$build/soak-seeds-${hours}h}
jobs=${JOBS:-4}
if ! [[ "$hours" =~ ^[0-9]+$ ]] || [ "$hours" -lt 1 ] || [ ${#seeds[@]} -eq 0 ]; then
    echo "$usage" >&2
    exit 2
fi
for s in "${seeds[@]}"; do
    if ! [[ "$s" =~ ^[0-9]+$ ]]; then
        echo "tools/soak-seeds.sh: a seed is a whole number, not '$s'" >&2
        exit 2
    fi
done
if ! [[ "$jobs" =~ ^[0-9]+$ ]] || [ "$jobs" -lt 1 ]; then jobs=1; fi
[ "$jobs" -gt 6 ] && jobs=6
mkdir -p "$out"

echo "soak-seeds: $hours game hour(s) on seeds ${seeds[*]}, $jobs at a time; load: $(cut -d' ' -f1-3 /proc/loadavg)"
started=$(date +%s)
running=0
for s in "${seeds[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || true
        running=$((running - 1))
    fi
    SEED=$s bash tools/soak.sh "$hours" "$build" "$out/seed-$s" >"$out/seed-$s.log" 2>&1 &
    running=$((running + 1))
done
wait || true

failed=0
for s in "${seeds[@]}"; do
    log=$out/seed-$s.log
    real=$(sed -n 's/^soak: .* seed [0-9]*, \([0-9.]*\) s of real time$/\1/p' "$log")
    sold=$(sed -n 's/^soak: memory .* vehicles sold \([0-9]*\)$/\1/p' "$log")
    memory=$(sed -n 's/^soak: memory \(.*\); vehicles sold .*/\1/p' "$log")
    if grep -q "^soak: passed" "$log"; then
        echo "soak-seeds: seed $s passed: ${real:-?} s real, vehicles sold ${sold:-?}, memory ${memory:-?}"
    else
        failed=1
        echo "soak-seeds: seed $s FAILED (${real:-?} s real): $(grep -m1 -E 'invariant broken|FAILED' "$log" \
            "$out/seed-$s/soak.err" 2>/dev/null | head -1 | sed 's/^[^:]*://')" >&2
    fi
done
echo "soak-seeds: $(($(date +%s) - started)) s in all; load: $(cut -d' ' -f1-3 /proc/loadavg)"
[ "$failed" -eq 0 ] && echo "soak-seeds: passed"
exit "$failed"
