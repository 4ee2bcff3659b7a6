#!/bin/sh
# Installs what is missing, builds Lettergrove, then runs the game (./build.sh run)
# or every test (./build.sh test; TEST_FILTER=REGEX runs only the tests whose names match).
# Extra arguments after "run" go to the game.
set -eu
cd "$(dirname "$0")"

PACKAGES="g++ cmake ninja-build pkg-config libsqlite3-dev libsdl2-dev libsdl2-ttf-dev
libsdl2-image-dev libsdl2-mixer-dev nlohmann-json3-dev libcli11-dev libgtest-dev libgmock-dev
libbenchmark-dev scowl sqlite3"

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
BUILD_DIR="${BUILD_DIR:-build}"
cmake -S . -B "$BUILD_DIR" -G Ninja ${CMAKE_ARGS:-}
cmake --build "$BUILD_DIR"

case "$mode" in
  run)  exec "$BUILD_DIR/lettergrove" "$@" ;;
  test) cd "$BUILD_DIR" && ctest --output-on-failure -j"$(nproc)" ${TEST_FILTER:+-R "$TEST_FILTER"} ;;
  *)    echo "usage: $0 [run|test] [game options]" >&2; exit 2 ;;
esac
