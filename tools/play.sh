#!/usr/bin/env bash
# Sets up, builds and starts the game (extra arguments go to the game, e.g. --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target showroom
exec ./build/default/showroom "$@"
