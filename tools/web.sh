#!/usr/bin/env bash
# The browser build: bash tools/web.sh [build|serve|test|deps]
#   build (default)  the game for the browser into build/web/ (index.html, showroom.js/.wasm/.data)
#   serve            serves build/web/ on 127.0.0.1 and prints the address (PORT=8080 by default)
#   test             builds, then runs the browser test and the play scripts under node
#   prepare          what test needs, without running it (then ctest runs both, label "web")
#   deps             only the libraries: SDL2, SQLite, Recast/Detour and Dear ImGui, built for the
#                    browser from Debian's source packages into build/web-deps/ (kept between runs)
# Installs emscripten and chromium (for the test) with --no-install-recommends when missing, and
# tcl (SQLite's amalgamation is made by a Tcl script).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
what=${1:-build}
deps=$root/build/web-deps
prefix=$deps/prefix
jobs=${JOBS:-8}

need() {  # packages to install when missing
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local line="apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends ${missing[*]}"
    echo "web: installing ${missing[*]}"
    if [ "$(id -u)" -eq 0 ]; then sh -c "$line"
    elif command -v sudo >/dev/null 2>&1; then sudo sh -c "$line"
    else echo "web: run as root, then start again: $line" >&2; exit 1; fi
}

# The toolchain's own libraries download from the internet; ours come from Debian's source
# packages through the machine's own apt sources, turned into deb-src entries in a private
# apt state under build/ (the machine's apt configuration is left as it is).
fetch_sources() {
    local apt=$deps/apt
    mkdir -p "$apt/sources.list.d" "$apt/lists/partial" "$apt/cache/archives/partial" "$deps/src"
    rm -f "$apt"/sources.list.d/*
    local f n=0
    for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$f" ] || continue
        n=$((n + 1))
        sed -n 's/^[[:space:]]*deb\([[:space:]]\+\)/deb-src\1/p' "$f" > "$apt/sources.list.d/from-$n.list"
    done
    for f in /etc/apt/sources.list.d/*.sources; do
        [ -f "$f" ] || continue
        n=$((n + 1))
        # deb822 stanzas: the binary type becomes the source type.
        sed 's/^\(Types:.*\)\bdeb\b/\1deb-src/' "$f" > "$apt/sources.list.d/from-$n.sources"
    done
    local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=root")
    apt-get "${opts[@]}" -qq update
    (cd "$deps/src" && for p in libsdl2 sqlite3 recastnavigation imgui; do
        ls -d "$p"-*/ >/dev/null 2>&1 || apt-get "${opts[@]}" -qq source "$p" >/dev/null
    done)
}

srcdir() { ls -d "$deps/src/$1"-*/ | head -1; }

build_deps() {
    [ -f "$prefix/.done" ] && return 0
    fetch_sources
    local b=$deps/obj
    mkdir -p "$b" "$prefix/include" "$prefix/lib"
    export NODE_PATH=/usr/share/nodejs

    # SDL2 without threads: the page runs on one thread.
    emcmake cmake -S "$(srcdir libsdl2)" -B "$b/sdl2" -DCMAKE_BUILD_TYPE=Release -DSDL_THREADS=OFF \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
    cmake --build "$b/sdl2" -j"$jobs" >/dev/null
    cmake --install "$b/sdl2" >/dev/null

    # SQLite's amalgamation, made by its own makefile from the source package.
    local sq; sq=$(srcdir sqlite3)
    if [ ! -f "$b/sqlite/sqlite3.c" ]; then
        mkdir -p "$b/sqlite"
        (cd "$b/sqlite" && "$sq/configure" >/dev/null && make sqlite3.c >/dev/null)
    fi
    emcc -O2 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -c "$b/sqlite/sqlite3.c" -o "$b/sqlite/sqlite3.o"
    emar rcs "$prefix/lib/libsqlite3.a" "$b/sqlite/sqlite3.o"
    cp "$b/sqlite/sqlite3.h" "$prefix/include/"

    # Recast and Detour (the crowd included).
    local rc; rc=$(srcdir recastnavigation)
    mkdir -p "$b/recast" "$prefix/include/recastnavigation"
    local objs=()
    for part in Recast Detour DetourCrowd DetourTileCache; do
        for c in "$rc/$part"/Source/*.cpp; do
            local o="$b/recast/$part-$(basename "$c" .cpp).o"
            em++ -O2 -std=c++17 -I"$rc/Recast/Include" -I"$rc/Detour/Include" -I"$rc/DetourCrowd/Include" \
                -I"$rc/DetourTileCache/Include" -c "$c" -o "$o" &
            objs+=("$o")
        done
        cp "$rc/$part"/Include/*.h "$prefix/include/recastnavigation/"
    done
    wait
    emar rcs "$prefix/lib/librecast.a" "${objs[@]}"

    # Dear ImGui with its OpenGL 3 back end, speaking ES 3.
    local im; im=$(srcdir imgui)
    mkdir -p "$b/imgui" "$prefix/include/imgui/backends"
    objs=()
    for c in "$im"/imgui.cpp "$im"/imgui_draw.cpp "$im"/imgui_tables.cpp "$im"/imgui_widgets.cpp \
        "$im"/backends/imgui_impl_opengl3.cpp; do
        local o="$b/imgui/$(basename "$c" .cpp).o"
        em++ -O2 -DIMGUI_IMPL_OPENGL_ES3 -I"$im" -c "$c" -o "$o" &
        objs+=("$o")
    done
    wait
    emar rcs "$prefix/lib/libimgui.a" "${objs[@]}"
    cp "$im"/*.h "$prefix/include/imgui/"
    cp "$im"/backends/imgui_impl_opengl3*.h "$prefix/include/imgui/backends/"
    # stb's image writer (screenshots): the desktop links Debian's compiled copy.
    mkdir -p "$b/stb"
    printf '#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n' > "$b/stb/stb.c"
    emcc -O2 -isystem /usr/include/stb -c "$b/stb/stb.c" -o "$b/stb/stb.o"
    emar rcs "$prefix/lib/libstb.a" "$b/stb/stb.o"
    touch "$prefix/.done"
}

build_game() {
    export NODE_PATH=/usr/share/nodejs
    local obj=$root/build/web-obj out=$root/build/web
    emcmake cmake -S "$root" -B "$obj" -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$obj" -j"$jobs"
    mkdir -p "$out"
    cp "$obj/showroom.html" "$out/index.html"
    cp "$obj/showroom.js" "$obj/showroom.wasm" "$obj/showroom.data" "$obj/showroom-node.js" "$obj/showroom-node.wasm" "$out/"
    echo "web: built $out (open it with: bash tools/web.sh serve)"
}

serve() {
    local port=${PORT:-8080}
    [ -f build/web/index.html ] || { echo "web: nothing built yet: bash tools/web.sh" >&2; exit 1; }
    echo "web: serving build/web at http://127.0.0.1:$port/ (Ctrl+C stops)"
    exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
}

case "$what" in
    deps)
        bash tools/setup.sh
        need emscripten dpkg-dev tcl
        build_deps
        ;;
    build)
        bash tools/setup.sh  # the header-only libraries and the fonts come from the desktop's packages
        need emscripten dpkg-dev tcl python3
        build_deps
        build_game
        ;;
    serve)
        serve
        ;;
    prepare | test)
        bash tools/setup.sh
        need emscripten dpkg-dev tcl python3 chromium
        # node and npm may come from elsewhere than Debian's packages: only missing commands are installed.
        command -v node >/dev/null 2>&1 || need nodejs
        command -v npm >/dev/null 2>&1 || need npm
        build_deps
        build_game
        # The browser driver, from npm by name, kept under build/. 1.61 is the last that runs on
        # Debian 12's own node (18); later ones refuse it at start.
        driver=1.61.1
        have=$(node -p 'require("./build/web-test/node_modules/playwright-core/package.json").version' 2>/dev/null || true)
        if [ "$have" != "$driver" ]; then
            mkdir -p build/web-test
            [ -f build/web-test/package.json ] || echo '{"private": true}' > build/web-test/package.json
            if ! (cd build/web-test && npm install --no-audit --no-fund --loglevel=error "playwright-core@$driver"); then
                # npm checks the registry's certificate against the machine's authorities (Debian's
                # ca-certificates, which npm's package brings).
                echo "web: npm could not fetch playwright-core. On a network that inspects TLS with an authority of" \
                     "its own, install that authority's certificate in /usr/local/share/ca-certificates and run" \
                     "update-ca-certificates, then start again." >&2
                exit 1
            fi
        fi
        # prepare stops here: ctest's "web" label runs the two tests from now on.
        if [ "$what" = test ]; then
            bash tools/web/run-test.sh play
            bash tools/web/run-test.sh browser
            # Against the desktop program, when it is built (skipped otherwise).
            bash tools/web/run-test.sh seeded || [ $? -eq 77 ]
        fi
        ;;
    *)
        echo "usage: bash tools/web.sh [build|serve|test|prepare|deps]" >&2
        exit 2
        ;;
esac
