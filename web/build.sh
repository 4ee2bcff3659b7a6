#!/bin/sh
# The web build (called by ./build.sh, which installs the packages first):
#   web       the native build (it makes the game's data), the libraries built for the web once
#             (build-web/deps), then the game: build-web/ holds index.html, lettergrove.js,
#             lettergrove.wasm and lettergrove.data, for any static web server.
#   serve     the above, then serves build-web/ on port 8080 (PORT=... to change) to the network.
#   web-test  the above, then plays level 1 in Debian's Chromium under phone emulation.
set -eu
cd "$(dirname "$0")/.."
mode=$1
shift
OUT=build-web
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds acorn there for optimised links

cmake -S . -B build -G Ninja ${CMAKE_ARGS:-}
cmake --build build
web/build-deps.sh "$OUT/deps"

# The data as the native build made it, made smaller for the download: the dictionary as its
# word list (the game builds its database on the first launch), the map's background tiles as
# JPEGs and the sounds as Ogg Vorbis.
rm -rf "$OUT/data"
cp -r build/data "$OUT/data"
rm -f "$OUT/data/dictionary_english.db"
build/map_maker jpeg "$OUT/data/Map" 82
for wav in "$OUT"/data/Sounds/*.wav; do
  oggenc -Q -q 4 -o "${wav%.wav}.ogg" "$wav" && rm "$wav"
done

PREFIX="$(pwd)/$OUT/deps/prefix"
emcmake cmake -S . -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_PREFIX_PATH="$PREFIX" \
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DLETTERGROVE_TESTS=OFF -DLETTERGROVE_BENCHMARKS=OFF \
  -DLETTERGROVE_WEB_DATA="$(pwd)/$OUT/data" -DCMAKE_CXX_FLAGS=-fexceptions -DCMAKE_C_FLAGS=-fexceptions > "$OUT/configure.log" \
  || { cat "$OUT/configure.log"; exit 1; }
cmake --build "$OUT/game"
cp "$OUT/game/index.html" "$OUT/game/lettergrove.js" "$OUT/game/lettergrove.wasm" "$OUT/game/lettergrove.data" "$OUT/"
echo "The web build is in $OUT/ (index.html, lettergrove.js, lettergrove.wasm, lettergrove.data)"

case "$mode" in
  web) ;;
  serve) exec node web/serve.mjs "$OUT" "${PORT:-8080}" ;;
  web-test)
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
    exec node web/test/play-level.mjs "$OUT" ;;
esac
