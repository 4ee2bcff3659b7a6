#!/bin/sh
# Installs what is missing, builds Lettergrove, then runs the game (./build.sh run)
# or every test (./build.sh test: the native tests, then the web build played in a browser;
# TEST_FILTER=REGEX runs only the native tests whose names match, WEB_TEST=0 skips the browser,
# TEST_EXCLUDE=REGEX leaves out the tests whose names match, BUILD_TARGET=T builds only that target).
# Extra arguments after "run" go to the game. ./build.sh web builds the game for a browser in
# build-web/, ./build.sh serve serves it, ./build.sh web-test plays it in real browsers (Chromium,
# Firefox and WebKit; WEB_BROWSERS="firefox webkit", or their names after web-test, for fewer).
# ./build.sh lint checks the layout and runs clang-tidy (tools/lint.sh). LETTERGROVE_WERROR=ON
# makes every compiler warning an error, in the native and the web builds (CI sets it).
set -eu
cd "$(dirname "$0")"

PACKAGES="g++ cmake ninja-build pkg-config libsqlite3-dev libsdl2-dev libsdl2-ttf-dev
libsdl2-image-dev libsdl2-mixer-dev nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev
libbenchmark-dev scowl sqlite3 wordnet-base"
# The checks' tools (./build.sh lint; CI runs it after the tests).
case "${1:-run}" in
  test|lint) PACKAGES="$PACKAGES clang-format clang-tidy" ;;
esac

# Every test includes the browser test, unless WEB_TEST=0 or TEST_FILTER picks native tests.
# The web build's own packages: Emscripten, what it needs to build SDL and SQLite from Debian's
# source packages, and Node.js with the browsers for its browser test: Chromium, Firefox ESR and
# WebKitGTK's WebDriver, the last two on a virtual display (Xvfb).
WITH_WEB=0
case "${1:-run}" in
  web|serve|web-test) WITH_WEB=1 ;;
  test) [ "${WEB_TEST:-1}" = 1 ] && [ -z "${TEST_FILTER:-}" ] && WITH_WEB=1 ;;
esac
case "$WITH_WEB" in
  1)
    PACKAGES="$PACKAGES emscripten node-acorn dpkg-dev tcl vorbis-tools python3-fonttools nodejs chromium
    firefox-esr webkit2gtk-driver xvfb"
    # Node.js from elsewhere (NodeSource) brings its own npm, which Debian's would conflict with.
    command -v npm > /dev/null 2>&1 || PACKAGES="$PACKAGES npm" ;;
esac

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  if [ "$(id -u)" = 0 ]; then SUDO=""; else SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi

mode="${1:-run}"
[ $# -gt 0 ] && shift

# The web build: the same game for a phone's browser, in build-web/ (the README says more).
case "$mode" in
  web|serve|web-test) exec web/build.sh "$mode" "$@" ;;
esac

BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja -DLETTERGROVE_WERROR="${LETTERGROVE_WERROR:-OFF}" ${CMAKE_ARGS:-}
# The checks need the build configured only (its compilation database), not built.
[ "$mode" = lint ] && exec tools/lint.sh "$BUILD_DIR"
cmake --build "$BUILD_DIR" ${BUILD_TARGET:+--target "$BUILD_TARGET"}

case "$mode" in
  run)  exec "$BUILD_DIR/lettergrove" "$@" ;;
  test)
    (cd "$BUILD_DIR" && ctest --output-on-failure -j"$(nproc)" ${TEST_FILTER:+-R "$TEST_FILTER"} ${TEST_EXCLUDE:+-E "$TEST_EXCLUDE"})
    [ "$WITH_WEB" = 1 ] && exec web/build.sh web-test
    exit 0 ;;
  *)    echo "usage: $0 [run|test|lint|web|serve|web-test] [game options]" >&2; exit 2 ;;
esac
