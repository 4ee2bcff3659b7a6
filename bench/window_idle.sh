#!/bin/sh
# CPU time per second of the game idling in a window: on the menu, and on a level.
#   bench/window_idle.sh [GAME_BINARY] [SECONDS]
# The window opens on SDL's offscreen video driver (no display needed) with the software
# renderer (SDL_RENDER_DRIVER=software unless set), so no vsync holds the frame rate: what keeps it
# at 60 frames a second is the game (the window's framebuffer is kept off the GPU too).
set -eu
game="${1:-build/lettergrove}"
seconds="${2:-10}"
ticks=$(getconf CLK_TCK)
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT

cpu() {  # user + system clock ticks of a process
  awk '{print $14 + $15}' "/proc/$1/stat"
}

measure() {  # label, then the game's options
  label="$1"
  shift
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER="${SDL_RENDER_DRIVER:-software}" SDL_FRAMEBUFFER_ACCELERATION=0 "$game" --window 540x960 --save "$save/$label" "$@" 2>/dev/null &
  pid=$!
  sleep 2  # start-up (the dictionary check, the first frames)
  before=$(cpu "$pid")
  sleep "$seconds"
  after=$(cpu "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v a="$before" -v b="$after" -v t="$ticks" -v s="$seconds" -v l="$label" \
    'BEGIN { printf "%-6s %.3f CPU seconds per second\n", l, (b - a) / t / s }'
}

measure menu
measure level --level 1
