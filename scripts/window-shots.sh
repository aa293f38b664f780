#!/usr/bin/env bash
# Pictures of the window changed while the game runs, each under a virtual 1280x1024 display:
# the start screen at 540x960, the same run resized to 1280x720, then F11 (fullscreen), then
# Alt+Enter (back to the window), and a level resized to 1280x720 while it plays.
# Usage: scripts/window-shots.sh [OUT]   (BUILD=build by default; WM=openbox runs one if present)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=${1:-/tmp/vantor-window-shots}
GAME=$(realpath "$BUILD/vantor")
mkdir -p "$OUT"
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

shot() {
  local name=$1
  shift
  local data
  data=$(mktemp -d)
  local wm=""
  if [ -n "${WM:-}" ] && command -v "$WM" >/dev/null; then wm="$WM >/dev/null 2>&1 & sleep 1;"; fi
  xvfb-run -a -s '-screen 0 1280x1024x24' bash -c "$wm \"\$@\"" _ \
    "$GAME" --data-dir "$data" --size 540x960 --step 0.016 --seed 4 "$@" --screenshot "$OUT/$name.png" \
    >"$OUT/$name.log" 2>&1 || { echo "$name failed: see $OUT/$name.log"; rm -rf "$data"; return 1; }
  rm -rf "$data"
  echo "$OUT/$name.png: window $(grep 'Window size: ' "$OUT/$name.log" | sed 's/.*Window size: //' | paste -sd ' ' -)"
}

shot start-540x960 --frames 60
shot resized-1280x720 --frames 60 --autoresize 1280x720@20
shot fullscreen-f11 --frames 60 --autoresize 1280x720@20 --autokey F11@30
shot back-alt-enter --frames 80 --autoresize 1280x720@20 --autokey F11@30 --autokey Alt+Return@50
shot playing-resized --design corazon --frames 200 --autokey Return@20 --autotap 270,480@60 --autoresize 1280x720@100
