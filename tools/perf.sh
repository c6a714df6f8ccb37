#!/usr/bin/env bash
# Measures the desktop game on the busiest showroom we test: 40 stored ramps with vehicles, 10 of them
# without an offer (so 10 clients come in), seen from where the player starts, outside the glass
# front. Prints the --stats report.
#   tools/perf.sh [BUILD_DIR] [SECONDS] [SCRIPT]
# BUILD_DIR defaults to build/default; the frame times count over SECONDS (default 20) once all
# ramps are back. SCRIPT replaces the default play script (the save is seeded the same way).
# PERF_ARGS adds options to the game (e.g. --headless); PERF_PREFIX runs it under a profiler
# (e.g. "perf record -g"); PERF_QUALITY (1 low, 2 medium, 3 high) stores that graphics quality
# (a scripted run otherwise draws medium).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
seconds=${2:-20}
if ! command -v sqlite3 >/dev/null; then
    echo "tools/perf.sh seeds the save with the sqlite3 command: apt-get install sqlite3" >&2
    exit 2
fi
if [ ! -x "$build/showroom" ]; then
    echo "no $build/showroom: build it first (bash tools/play.sh builds build/default)" >&2
    exit 2
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
{
    echo "CREATE TABLE settings(key TEXT PRIMARY KEY, type TEXT NOT NULL CHECK (type IN ('int','float','string')), value NOT NULL);"
    echo "BEGIN;"
    echo "INSERT INTO settings VALUES('SHOWROOM_PurchasedId','int',1),('CanShowRoomOpen','int',1),('RampNumber','int',40);"
    if [ -n "${PERF_QUALITY:-}" ]; then echo "INSERT INTO settings VALUES('GRAPHICS_QUALITY','int',$PERF_QUALITY);"; fi
    for i in $(seq 0 39); do
        # Four rows of ten on the showroom floor, where placement is offered (x -11.8..11.8,
        # z 0.5..15.5), so every ramp is built where it is stored. Forty cannot stand apart
        # there: neighbours overlap. The front row, whose ramps get the clients, leaves its
        # client spots on the free floor between it and the glass, inside the side walls.
        if [ "$i" -lt 10 ]; then x=$(awk "BEGIN{print -11.6 + 2.3 * $i}"); else x=$(awk "BEGIN{print -11.7 + 2.6 * ($i % 10)}"); fi
        z=$(awk "BEGIN{print 4.0 + 3.8 * int($i / 10)}")
        echo "INSERT INTO settings VALUES('RampPosX$i','float',$x),('RampPosY$i','float',0),('RampPosZ$i','float',$z),('SalePrice$i','float',$((5000 + i))),('CurrentRampVeicle$i','int',$((i % 13)));"
        if [ "$i" -ge 10 ]; then echo "INSERT INTO settings VALUES('OfferPrice$i','float',4900);"; fi
    done
    echo "COMMIT;"
} | sqlite3 "$dir/settings.db"
if [ -n "${3:-}" ]; then cp "$3" "$dir/run.play"; else printf "wait 40\nmeasure\nwait %s\nquit\n" "$seconds" >"$dir/run.play"; fi
${PERF_PREFIX:-} "$build/showroom" ${PERF_ARGS:-} --data-dir "$dir" --scene GamePlay --script "$dir/run.play" --stats
