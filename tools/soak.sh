#!/usr/bin/env bash
# Plays HOURS game hours of autoplay from a fresh save, headless and as fast as the machine
# allows, draws the balance and memory over time into a PNG and checks the run:
#   - exit status 0 (no broken invariant: the bot reports one at once and stops);
#   - no error lines: stderr holds nothing (the game's records of won levels, rebuilt ramps and
#     clients that could not reach a ramp are info lines; the summary counts the clients);
#   - memory growth of at most 5 % from the end of the first hour to the end (runs over an hour).
#   tools/soak.sh HOURS [BUILD_DIR] [OUT_DIR]
# BUILD_DIR defaults to build/default, OUT_DIR to soak-HOURSh under the build directory; SEED
# (default 7) seeds the run. OUT_DIR gets soak.csv, soak.png, soak.out (the hour lines and the
# summary), soak.err and data/ (the save the run played on, made afresh).
set -euo pipefail
cd "$(dirname "$0")/.."
hours=${1:?usage: tools/soak.sh HOURS [BUILD_DIR] [OUT_DIR]}
build=${2:-build/default}
out=${3:-$build/soak-${hours}h}
seed=${SEED:-7}
if ! [[ "$hours" =~ ^[0-9]+$ ]] || [ "$hours" -lt 1 ]; then
    echo "tools/soak.sh: HOURS is a whole number of game hours, 1 or more" >&2
    exit 2
fi
if [ ! -x "$build/showroom" ]; then
    echo "tools/soak.sh: no $build/showroom: build it first" >&2
    exit 2
fi
mkdir -p "$out"
data=$out/data
rm -rf "$data"

started=$(date +%s.%N)
status=0
"$build/showroom" --autoplay --headless --seed "$seed" --seconds $((hours * 3600)) --data-dir "$data" \
    --autoplay-report "$out/soak.csv" >"$out/soak.out" 2>"$out/soak.err" || status=$?
ended=$(date +%s.%N)
python3 tools/plot_soak.py "$out/soak.csv" "$out/soak.png"

failed=0
real=$(awk "BEGIN{printf \"%.1f\", $ended - $started}")
echo "soak: $hours game hour(s), seed $seed, $real s of real time"
grep -E "^autoplay (summary|memory)" "$out/soak.out" | sed 's/^/soak: /' || true
if [ "$status" -ne 0 ]; then
    echo "soak: FAILED: exit status $status" >&2
    failed=1
fi
# The game's records (won levels, rebuilt ramps, clients that cannot reach their ramp) are info
# lines that stay off the terminal; the summary counts the clients. Any line on stderr is an error.
clients=$(grep "^autoplay clients: " "$out/soak.out" | sed 's/^autoplay clients: //' || true)
echo "soak: clients: ${clients:-no count (the run ended before its summary)}"
errors=$(grep -c "" "$out/soak.err" || true)
if [ "$errors" -ne 0 ]; then
    echo "soak: FAILED: $errors error line(s) on stderr, first:" >&2
    sort "$out/soak.err" | uniq -c | sort -rn | head -5 >&2
    failed=1
fi
# Memory: the resident size at the end of the first hour against the last row.
# Columns by their header's names, so that a new column moves nothing.
read -r first_mb hour_mb last_mb sold < <(awk -F, 'NR == 1 {for (i = 1; i <= NF; ++i) c[$i] = i; next}
    NR == 2 {f = $c["memory_mb"]} $1 == 60 {h = $c["memory_mb"]} {l = $c["memory_mb"]; s = $c["vehicles_sold"]}
    END {print f, (h == "" ? l : h), l, s}' "$out/soak.csv")
echo "soak: memory $first_mb MB at the start, $hour_mb MB after the first hour, $last_mb MB at the end; vehicles sold $sold"
if [ "$hours" -gt 1 ] && ! awk "BEGIN{exit !($last_mb <= $hour_mb * 1.05)}"; then
    echo "soak: FAILED: memory grew from $hour_mb MB to $last_mb MB after the first hour (over 5 %)" >&2
    failed=1
fi
# The save stays small however long the play: its ledger folds old changes by game day.
save_kb=$(( $(stat -c %s "$out/data/settings.db") / 1024 ))
echo "soak: save $save_kb KB"
if [ "$save_kb" -ge 1024 ]; then
    echo "soak: FAILED: the save grew to $save_kb KB (1 MB at most)" >&2
    failed=1
fi
echo "soak: plot in $out/soak.png"
[ "$failed" -eq 0 ] && echo "soak: passed"
exit "$failed"
