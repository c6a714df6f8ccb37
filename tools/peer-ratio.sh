#!/usr/bin/env bash
# Our frame against the peer engine's on the same showroom-shaped workload, run alternately (the
# machine is shared: only runs made in the same minutes compare). Prints every pair with the
# machine's load, then the ratio ours / peer with its min, median and max.
#
#   tools/peer-ratio.sh [-n PAIRS] [SIZE...]    headless; SIZE is RAMPS+CLIENTS; default 40+10 400+100 40+0
#   tools/peer-ratio.sh --scaling [-n PAIRS]    headless, every size of 10/100/400 ramps x 0..100 clients
#   tools/peer-ratio.sh --window [-n PAIRS]     the window at 1280x720: ours (tools/perf.sh: 40 ramps,
#                                               all built, 10 clients) at each quality level against the peer's 40
#                                               shadowed boxes and 10 walkers (run-peer.sh window 40 10);
#                                               frame p50/p95, first presented frame, peak memory
# With any of them:
#   --load N      N busy cores for the whole run (a load generator this script starts and stops)
#   --cores LIST  both programs pinned to those cores (taskset -c LIST), e.g. --cores 0,1
#   --levels "1 2 3"  the quality levels --window runs (1 low, 2 medium, 3 high)
#
# Headless, ours per pair (microseconds per frame over 3600 frames, as the peer counts):
#   walking   the gameplay scene with the game's clients, each given a walk by the benchmark
#             (so that all of them walk all the time, as the peer's do, not only while visiting)
#   standing  the gameplay scene with the game's clients as they are
#   engine    the engine alone on the peer's scene: ramps, zones and walking agents
# MODES="walking standing engine" chooses among them; PEER_DIR points at the peer's folder;
# BUILD at our build folder (default build/default); WINDOW_SECONDS how long each window run
# of ours counts frames (default 10). --window needs a display (DISPLAY, e.g. Xvfb :N).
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
window=0
load=0
cores=
levels="1 2 3"
while [ $# -gt 0 ]; do
  case $1 in
    -n) pairs=$2; shift 2 ;;
    --scaling) scaling=1; shift ;;
    --window) window=1; shift ;;
    --load) load=$2; shift 2 ;;
    --cores) cores=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    -h|--help) sed -n '2,24p' "$0"; exit 0 ;;
    *+*) sizes+=("$1"); shift ;;
    *) echo "peer-ratio: unknown argument '$1' (sizes are RAMPS+CLIENTS)" >&2; exit 2 ;;
  esac
done
[[ $load =~ ^[0-9]+$ ]] || { echo "peer-ratio: --load takes a number of busy cores, got '$load'" >&2; exit 2; }
if [ $scaling = 1 ]; then
  sizes=()
  for r in 10 100 400; do for c in 0 10 25 50 100; do sizes+=("$r+$c"); done; done
fi
[ ${#sizes[@]} -gt 0 ] || sizes=(40+10 400+100 40+0)
for b in bench_gameplay bench_workload showroom; do
  [ -x "$build/$b" ] || { echo "peer-ratio: $build/$b is missing; build first (cmake --build --preset default)" >&2; exit 1; }
done
command -v python3 >/dev/null || { echo "peer-ratio: needs python3 to read the benchmark output" >&2; exit 1; }
[ -n "${PEER_DIR:-}" ] || { echo "peer-ratio: the peer's run-peer.sh was not found; set PEER_DIR" >&2; exit 1; }

# Both sides run under the same pinning and the same background load.
pin=()
[ -z "$cores" ] || pin=(taskset -c "$cores")
loaders=()
stop_load() { [ ${#loaders[@]} -eq 0 ] || kill "${loaders[@]}" 2>/dev/null || true; }
trap stop_load EXIT
for ((i = 0; i < load; i++)); do
  (while :; do :; done) &
  loaders+=($!)
done
[ "$load" = 0 ] || { echo "background load: $load busy loops"; sleep 2; }
[ -z "$cores" ] || echo "both pinned to cores $cores"
machine_load() { cut -d' ' -f1 /proc/loadavg; }
summary() {  # summary LABEL RATIO...
  printf '%-26s ' "$1"; shift
  python3 -c 'import statistics,sys
v=sorted(float(x) for x in sys.argv[1:] if x not in ("nan", ""))
print("%.3f  %.3f  %.3f" % (v[0], statistics.median(v), v[-1]) if v else "no pairs")' "$@"
}
ratio() { python3 -c "print('%.3f' % (float('$1') / float('$2')))" 2>/dev/null || echo nan; }

if [ $window = 1 ]; then
  [ -n "${DISPLAY:-}" ] || { echo "peer-ratio: --window needs a display: start one (Xvfb :N &) and set DISPLAY=:N" >&2; exit 1; }
  secs=${WINDOW_SECONDS:-10}
  # Ours: p50 p95 first-presented-ms peak-MB, from the --stats report of tools/perf.sh.
  ours_window() {
    PERF_QUALITY=$1 ALSOFT_DRIVERS=null "${pin[@]}" bash "$repo/tools/perf.sh" "$build" "$secs" 2>&1 |
      python3 -c 'import re,sys
t=sys.stdin.read()
f=re.search(r"p50 ([0-9.]+)  p95 ([0-9.]+)", t); p=re.search(r"first presented frame: ([0-9]+)", t); m=re.search(r"peak memory: ([0-9.]+)", t)
# A ramp left unbuilt makes the showroom lighter than the peer'"'"'s forty boxes: no figures then.
if "not built" in t: f = p = m = None
print(" ".join([f.group(1), f.group(2)] if f else ["nan", "nan"]), p.group(1) if p else "nan", m.group(1) if m else "nan")'
  }
  peer_window() {
    "${pin[@]}" /usr/bin/time -f 'peak_kb=%M' bash "$PEER_DIR/run-peer.sh" window 40 10 2>&1 |
      python3 -c 'import re,sys
t=sys.stdin.read()
f=re.search(r"p50 ([0-9.]+)\s+p95 ([0-9.]+)", t); p=re.search(r"first_presented_ms=([0-9.]+)", t); m=re.search(r"peak_kb=([0-9]+)", t)
print(" ".join([f.group(1), f.group(2)] if f else ["nan", "nan"]), p.group(1) if p else "nan", "%.1f" % (int(m.group(1)) / 1024) if m else "nan")'
  }
  declare -A r95 r50 rfirst rmem
  for lvl in $levels; do
    echo "== quality $lvl: ours (40 ramps, 10 clients) / peer (window 40 10)"
    for ((k = 1; k <= pairs; k++)); do
      l0=$(machine_load)
      if ((k % 2)); then o=($(ours_window "$lvl")); p=($(peer_window)); else p=($(peer_window)); o=($(ours_window "$lvl")); fi
      l1=$(machine_load)
      q95=$(ratio "${o[1]}" "${p[1]}") q50=$(ratio "${o[0]}" "${p[0]}") qf=$(ratio "${o[2]}" "${p[2]}") qm=$(ratio "${o[3]}" "${p[3]}")
      r95[$lvl]+=" $q95" r50[$lvl]+=" $q50" rfirst[$lvl]+=" $qf" rmem[$lvl]+=" $qm"
      echo "pair $k (load $l0-$l1): p95 ${o[1]} / ${p[1]} ms ($q95), p50 ${o[0]} / ${p[0]} ms ($q50), first presented ${o[2]} / ${p[2]} ms ($qf), peak ${o[3]} / ${p[3]} MB ($qm)"
    done
  done
  echo
  echo "ours / peer over $pairs pairs: min median max"
  for lvl in $levels; do
    summary "quality $lvl p95" ${r95[$lvl]}
    summary "quality $lvl p50" ${r50[$lvl]}
    summary "quality $lvl first presented" ${rfirst[$lvl]}
    summary "quality $lvl peak memory" ${rmem[$lvl]}
  done
  exit 0
fi

# us_per_frame of the one benchmark a filter selects.
ours() {  # ours MODE RAMPS CLIENTS
  local bin filter
  case $1 in
    walking) bin=bench_gameplay; filter="^BM_GameplayFrame/$2/$3/1/" ;;
    standing) bin=bench_gameplay; filter="^BM_GameplayFrame/$2/$3/0/" ;;
    engine) bin=bench_workload; filter="^BM_ShowroomWorkload/$2/$3/" ;;
    *) echo "peer-ratio: unknown mode '$1'" >&2; exit 2 ;;
  esac
  (cd "${TMPDIR:-/tmp}" && "${pin[@]}" "$build/$bin" --benchmark_filter="$filter" --benchmark_format=json 2>/dev/null) |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"]; print("%.2f" % b[0]["us_per_frame"] if b else "none")'
}

peer() {  # peer RAMPS CLIENTS
  "${pin[@]}" bash "$PEER_DIR/run-peer.sh" headless "$1" "$2" 2>/dev/null | sed -n 's/.*us_per_frame=\([0-9.]*\).*/\1/p' | tail -1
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
    line="pair $k (load $(machine_load)): peer $p us"
    for m in $modes; do
      q=$(ratio "${mine[$m]}" "$p")
      ratios[$size/$m]="${ratios[$size/$m]:-} $q"
      line+=", $m ${mine[$m]} us (${q})"
    done
    echo "$line"
  done
done

echo
echo "ours / peer over ${pairs} pairs: min median max"
for size in "${sizes[@]}"; do
  for m in $modes; do summary "$size $m" ${ratios[$size/$m]}; done
done
