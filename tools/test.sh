#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (unit tests and play scripts).
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
bash tools/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
ctest --preset "$preset"
