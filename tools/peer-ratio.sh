#!/usr/bin/env bash
# Our headless gameplay frame against the peer engine's on the same showroom-shaped workload,
# run alternately (the machine is shared: only runs made in the same minutes compare). Prints
# every pair, then per size the ratio ours / peer with its min, median and max.
#
#   tools/peer-ratio.sh [-n PAIRS] [SIZE...]    SIZE is RAMPS+CLIENTS; default 40+10 400+100 40+0
#   tools/peer-ratio.sh --scaling               our frame over 10..400 ramps and 0..100 clients
#
# Ours, per pair (microseconds per frame over 3600 frames, as the peer counts):
#   walking   the gameplay scene with the game's clients, each given a walk by the benchmark
#             (so that all of them walk all the time, as the peer's do, not only while visiting)
#   standing  the gameplay scene with the game's clients as they are
#   engine    the engine alone on the peer's scene: ramps, zones and walking agents
# MODES="walking standing engine" chooses among them; PEER_DIR points at the peer's folder;
# BUILD at our build folder (default build/default).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$repo/build/default}
modes=${MODES:-walking standing engine}
if [ -z "${PEER_DIR:-}" ]; then
  for d in "$repo/../shared/peer" /work/shared/peer; do [ -f "$d/run-peer.sh" ] && PEER_DIR=$d && break; done
fi
pairs=5
sizes=()
scaling=0
while [ $# -gt 0 ]; do
  case $1 in
    -n) pairs=$2; shift 2 ;;
    --scaling) scaling=1; shift ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    *+*) sizes+=("$1"); shift ;;
    *) echo "peer-ratio: unknown argument '$1' (sizes are RAMPS+CLIENTS)" >&2; exit 2 ;;
  esac
done
[ ${#sizes[@]} -gt 0 ] || sizes=(40+10 400+100 40+0)
for b in bench_gameplay bench_workload; do
  [ -x "$build/$b" ] || { echo "peer-ratio: $build/$b is missing; build first (cmake --build --preset default)" >&2; exit 1; }
done
command -v python3 >/dev/null || { echo "peer-ratio: needs python3 to read the benchmark output" >&2; exit 1; }

# us_per_frame of the one benchmark a filter selects.
ours() {  # ours MODE RAMPS CLIENTS
  local bin filter
  case $1 in
    walking) bin=bench_gameplay; filter="^BM_GameplayFrame/$2/$3/1/" ;;
    standing) bin=bench_gameplay; filter="^BM_GameplayFrame/$2/$3/0/" ;;
    engine) bin=bench_workload; filter="^BM_ShowroomWorkload/$2/$3/" ;;
    *) echo "peer-ratio: unknown mode '$1'" >&2; exit 2 ;;
  esac
  (cd "${TMPDIR:-/tmp}" && "$build/$bin" --benchmark_filter="$filter" --benchmark_format=json 2>/dev/null) |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"]; print("%.2f" % b[0]["us_per_frame"] if b else "none")'
}

if [ $scaling = 1 ]; then
  echo "our headless frame, microseconds (us_per_frame), clients walking / standing"
  printf '%8s' "ramps"; for c in 0 10 25 50 100; do printf '%18s' "$c clients"; done; echo
  for r in 10 100 400; do
    printf '%8s' "$r"
    for c in 0 10 25 50 100; do printf '%18s' "$(ours walking $r $c) / $(ours standing $r $c)"; done
    echo
  done
  exit 0
fi

[ -n "${PEER_DIR:-}" ] || { echo "peer-ratio: the peer's run-peer.sh was not found; set PEER_DIR" >&2; exit 1; }
peer() {  # peer RAMPS CLIENTS
  bash "$PEER_DIR/run-peer.sh" headless "$1" "$2" 2>/dev/null | sed -n 's/.*us_per_frame=\([0-9.]*\).*/\1/p' | tail -1
}

declare -A ratios
for size in "${sizes[@]}"; do
  r=${size%+*} c=${size#*+}
  echo "== $r ramps + $c clients"
  for ((k = 1; k <= pairs; k++)); do
    declare -A mine=()
    # Alternate who runs first, so a drift in the machine's load does not favour one side.
    if ((k % 2)); then for m in $modes; do mine[$m]=$(ours "$m" "$r" "$c"); done; p=$(peer "$r" "$c")
    else p=$(peer "$r" "$c"); for m in $modes; do mine[$m]=$(ours "$m" "$r" "$c"); done; fi
    line="pair $k: peer $p us"
    for m in $modes; do
      q=$(python3 -c "print('%.3f' % (float('${mine[$m]}') / float('$p')))" 2>/dev/null || echo nan)
      ratios[$size/$m]="${ratios[$size/$m]:-} $q"
      line+=", $m ${mine[$m]} us (${q})"
    done
    echo "$line"
  done
done

echo
echo "ours / peer over ${pairs} pairs: min median max"
for size in "${sizes[@]}"; do
  for m in $modes; do
    printf '%-8s %-9s ' "$size" "$m"
    python3 -c 'import statistics,sys; v=sorted(float(x) for x in sys.argv[1:]); print("%.3f  %.3f  %.3f" % (v[0], statistics.median(v), v[-1]))' ${ratios[$size/$m]}
  done
done
