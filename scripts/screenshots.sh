#!/usr/bin/env bash
# Pictures of the game's screens in each language at a portrait and a landscape window size, for
# looking at the texts: OUT/SCREEN-LANGUAGE-WxH.png. Needs a built game (BUILD, default build) and
# xvfb-run. Usage: scripts/screenshots.sh [OUT]
set -euo pipefail
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
OUT=${1:-screenshots}
mkdir -p "$OUT"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for size in 540x960 1280x720; do
  for language in en es pt; do
    for screen in main settings game victory defeat shop; do
      rm -rf "$data"/*
      xvfb-run -a "$BUILD/vantor" --data-dir "$data" --size "$size" --step 0.02 --frames 12 --seed 1 \
        --language "$language" --screen "$screen" --screenshot "$OUT/$screen-$language-$size.png" >/dev/null 2>&1
    done
  done
done
echo "$(ls "$OUT"/*.png | wc -l) pictures in $OUT"
