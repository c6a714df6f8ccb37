#!/usr/bin/env bash
# Makes the README's pictures: each tools/screenshots/NAME.play is played in the window (drawn
# offscreen) in a fresh data directory, and the NAME.png it takes replaces docs/screenshots/NAME.png.
#   tools/screenshots.sh [BUILD_DIR] [PLAY...]
# BUILD_DIR defaults to build/default; PLAY files (default: all of tools/screenshots) make only
# those pictures. Runs go in real time, one after another (side by side they would slow each other
# and move the clients' timing). Exits 1 when a picture's run fails or leaves its picture unwritten
# twice; that picture's old file then stays.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=${1:-build/default}
shift || true
if [ ! -x "$build/showroom" ]; then
    echo "no $build/showroom: build it first (cmake --preset default && cmake --build --preset default)" >&2
    exit 2
fi
build=$(cd "$build" && pwd)
if [ $# -gt 0 ]; then plays=("$@"); else plays=(tools/screenshots/*.play); fi
mkdir -p docs/screenshots
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
start=$SECONDS
for play in "${plays[@]}"; do
    name=$(basename "$play" .play)
    script=$(cd "$(dirname "$play")" && pwd)/$(basename "$play")
    # The script's screenshot line names a bare file, written into the run's own directory (its
    # data directory too). Runs go in real time, so a busy moment can move a client out of its
    # picture: a failed run gets one more try.
    made=0
    for try in 1 2; do
        dir="$work/$name.$try"
        mkdir -p "$dir"
        # "# save: ARGS" plays a save first (headless, with those arguments: an hour of the bot for
        # a picture of its history); "# resolution: WxH" draws at another window size.
        save=$(sed -n 's/^# save: //p' "$play" | head -1)
        resolution=$(sed -n 's/^# resolution: //p' "$play" | head -1)
        if [ -n "$save" ]; then
            # shellcheck disable=SC2086 # the arguments are words
            "$build/showroom" --headless $save --data-dir "$dir" >"$dir/save.out" 2>&1 || { cat "$dir/save.out" >&2; continue; }
        fi
        if ! (cd "$dir" && SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null \
            "$build/showroom" --script "$script" --data-dir "$dir" --resolution "${resolution:-1280x720}") >"$dir/run.out" 2>&1; then
            echo "$name (try $try): the run failed:" >&2
            sed 's/^/  /' "$dir/run.out" >&2
        elif [ ! -s "$dir/$name.png" ]; then
            echo "$name (try $try): the run wrote no $name.png" >&2
        else
            mv "$dir/$name.png" "$root/docs/screenshots/$name.png"
            echo "docs/screenshots/$name.png"
            made=1
            break
        fi
    done
    if [ "$made" = 0 ]; then failed=1; fi
done
echo "$((SECONDS - start)) s"
exit $failed
