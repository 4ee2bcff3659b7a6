#!/bin/sh
# The web build (called by ./build.sh, which installs the packages first):
#   web       the native build (it makes the game's data and icons), the libraries built for the
#             web once (build-web/deps), the game, then the site in build-web/site: the page, the
#             game, its data in packs, the service worker and the manifest, for any static web
#             server (web/serve.mjs sends the compressed copies the build makes).
#   serve     the above, then serves build-web/site on port 8080 (PORT=... to change) to the network.
#   web-test  the above, then plays level 1 in each browser engine (Chromium, Firefox ESR and
#             WebKitGTK, all Debian's; WEB_BROWSERS, or the names given after web-test, for
#             fewer), and in Chromium checks the game without WebGL, the phone web app (offline,
#             installable, the safe area), what the page answers (less motion, Share where it can
#             work, a tablet's dimmed sides), and measures the start on throttled phones.
set -eu
cd "$(dirname "$0")/.."
mode=$1
shift
OUT=build-web
# The browser engines web-test plays in (a name not known stops it before the build).
browsers="${*:-${WEB_BROWSERS:-chromium firefox webkit}}"
[ "$mode" = web-test ] && for b in $browsers; do
  case "$b" in
    chromium|firefox|webkit) ;;
    *) echo "no browser engine called $b (chromium, firefox, webkit)" >&2; exit 2 ;;
  esac
done
export NODE_PATH=/usr/share/nodejs  # Debian's emscripten finds acorn there for optimised links

cmake -S . -B build -G Ninja -DLETTERGROVE_WERROR="${LETTERGROVE_WERROR:-OFF}" ${CMAKE_ARGS:-}
cmake --build build
web/build-deps.sh "$OUT/deps"

# The data as the native build made it, made smaller for the download: the dictionary as its
# word list (the game builds its database on the first launch), the map's background tiles as
# JPEGs, the sounds as Ogg Vorbis and the font cut to the characters the game draws.
rm -rf "$OUT/data"
cp -r build/data "$OUT/data"
rm -f "$OUT/data/dictionary_english.db"
build/map_maker jpeg "$OUT/data/Map" 82
for wav in "$OUT"/data/Sounds/*.wav; do
  oggenc -Q -q 4 -o "${wav%.wav}.ogg" "$wav" && rm "$wav"
done
/usr/bin/python3 web/subset-font.py build/data/fonts/DejaVuSans-Bold.ttf web/font-glyphs.txt "$OUT/data/fonts/DejaVuSans-Bold.ttf"
SDL_VIDEODRIVER=offscreen build/icon_maker build/data/fonts/DejaVuSans-Bold.ttf "$OUT/icons"

# The game, for size (and linked whole: -flto makes it 3% smaller). C++ exceptions go through JavaScript: WebAssembly's own exceptions
# (WEB_EXCEPTIONS=-fwasm-exceptions) make the download 40 KB smaller but, with Debian's
# Emscripten 3.1.6, the game stops at its start with "memory access out of bounds".
PREFIX="$(pwd)/$OUT/deps/prefix"
EXCEPTIONS="${WEB_EXCEPTIONS:--fexceptions}"
emcmake cmake -S . -B "$OUT/game" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DCMAKE_PREFIX_PATH="$PREFIX" \
  -DCMAKE_FIND_ROOT_PATH="$PREFIX" -DLETTERGROVE_TESTS=OFF -DLETTERGROVE_BENCHMARKS=OFF -DLETTERGROVE_WERROR="${LETTERGROVE_WERROR:-OFF}" \
  -DCMAKE_CXX_FLAGS="$EXCEPTIONS -flto" -DCMAKE_EXE_LINKER_FLAGS="$EXCEPTIONS -flto" > "$OUT/configure.log" \
  || { cat "$OUT/configure.log"; exit 1; }
cmake --build "$OUT/game"
node web/pack.mjs "$OUT/game" "$OUT/data" "$OUT/icons" "$OUT/site"
echo "The web build is in $OUT/site/"

case "$mode" in
  web) ;;
  serve) exec node web/serve.mjs "$OUT/site" "${PORT:-8080}" ;;
  web-test)
    (cd web/test && npm ci --no-audit --no-fund --loglevel=error)
    # Every engine plays, even after one fails; each one's time is said.
    failed=""
    for b in $browsers; do
      start=$(date +%s)
      node web/test/play-level.mjs "$OUT" --browser "$b" || failed="$failed $b"
      case "$b" in
        chromium)
          node web/test/no-webgl.mjs "$OUT" || failed="$failed $b-without-webgl"
          node web/test/phone-app.mjs "$OUT" || failed="$failed $b-phone-app"
          node web/test/page-answers.mjs "$OUT" || failed="$failed $b-page-answers"
          RUNS="${RUNS:-1}" node web/test/start-bench.mjs "$OUT" || failed="$failed $b-start" ;;
      esac
      echo "web test: $b took $(($(date +%s) - start)) s"
    done
    [ -z "$failed" ] || { echo "web test failed:$failed" >&2; exit 1; } ;;
esac
