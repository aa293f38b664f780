#!/usr/bin/env bash
# Every picture of scripts/screens.sh in each language, for looking at the texts:
# OUT/SCREEN-LANGUAGE-WxH.png, with each language's log in OUT/screenshots-LANGUAGE.log.
# LANGUAGES (default en es pt) and SIZES (default 540x960 1280x720) narrow the set; the languages
# run side by side, JOBS at a time (default 3). BUILD and SHOT_SECONDS as for scripts/screens.sh.
# Usage: scripts/screenshots.sh [OUT]
set -uo pipefail
OUT=${1:-screenshots}
SCREENS="$(dirname "$0")/screens.sh"
running=0
for language in ${LANGUAGES:-en es pt}; do
  LOG="$(mkdir -p "$OUT" && cd "$OUT" && pwd)/screenshots-$language.log" \
    bash "$SCREENS" "$OUT" "$language" ${SIZES:-540x960 1280x720} &
  running=$((running + 1))
  if [ "$running" -ge "${JOBS:-3}" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
