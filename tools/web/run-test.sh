#!/usr/bin/env bash
# One of the web tests, run by ctest (label "web"): skipped (77) until `bash tools/web.sh test`
# has built the browser build and fetched the browser driver.
#   tools/web/run-test.sh browser|play|seeded [native showroom program]
set -euo pipefail
cd "$(dirname "$0")/../.."
web=build/web modules=build/web-test/node_modules
[ -f $web/index.html ] && [ -f $web/showroom-node.js ] || { echo "web build not built: bash tools/web.sh test"; exit 77; }
case "$1" in
    browser)
        [ -d $modules/playwright-core ] && [ -x /usr/bin/chromium ] || { echo "no browser driver: bash tools/web.sh test"; exit 77; }
        exec node tests/web/browser_test.mjs $web $modules build/web-test/screenshot.png
        ;;
    play) exec node tests/web/play_scripts.mjs $web tests/scenarios ;;
    seeded)
        native=${2:-build/default/showroom}
        [ -x "$native" ] || { echo "no native program at $native"; exit 77; }
        exec node tests/web/seeded_runs.mjs $web "$native"
        ;;
esac
echo "usage: tools/web/run-test.sh browser|play|seeded [native program]" >&2
exit 2
