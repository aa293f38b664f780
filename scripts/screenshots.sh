#!/usr/bin/env bash
# Pictures of every screen and panel of the game in each language at a portrait and a landscape
# window size, for looking at the texts: OUT/SCREEN-LANGUAGE-WxH.png. The screens the game opens
# at start (every name its --screen option lists), the tuning screen and the design browser behind
# the settings, the sponsored clip behind "Retry +10 s", the rating prompt and card, and the panels a fresh player meets
# (daily reward, tutorial, countdown, victory, bonus, gallery unlocked, gift, a special design's
# victory, the game finished) as the automated player walks the first levels. Each run has its own
# fresh data folder and a time bound (SHOT_SECONDS, default 240). LANGUAGES and SIZES narrow the
# set; the languages run side by side (JOBS at a time, default 3).
# Needs a built game (BUILD, default build) and xvfb-run. Usage: scripts/screenshots.sh [OUT]
set -uo pipefail
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
mkdir -p "${1:-screenshots}"
OUT=$(cd "${1:-screenshots}" && pwd)
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
GAME="$BUILD/vantor"
SETTINGS="$BUILD/vantor-settings"
LANGUAGES=${LANGUAGES:-en es pt}
SIZES=${SIZES:-540x960 1280x720}
JOBS=${JOBS:-3}
[ -x "$GAME" ] || { echo "no game at $GAME (build it first, or set BUILD)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run" >&2; exit 2; }

# The names the --screen option accepts, from its help line.
SCREENS=$("$GAME" --help 2>&1 | grep -- "--screen" | sed 's/.*: //; s/ or /, /; s/,//g')

# Canvas units (1080 x 1920 reference, from the bottom-left) to window pixels: the canvas is
# scaled to fit the window and centred in it.
px() {
  local size=$1 cx=$2 cy=$3
  awk -v w="${size%x*}" -v h="${size#*x}" -v cx="$cx" -v cy="$cy" 'BEGIN {
    s = h / 1920; if (w / 1080 < s) s = w / 1080;
    printf "%d,%d", w / 2 + (cx - 540) * s, h / 2 + (cy - 960) * s }'
}

# pictures LANGUAGE: every picture in that language, at every size.
pictures() {
  local language=$1 size data work log name from pair designs tuning retry down
  data=$(mktemp -d)
  work=$(mktemp -d)
  log="$OUT/screenshots-$language.log"
  : >"$log"
  fresh() { rm -rf "$data" && mkdir -p "$data"; }
  run() {
    local size=$1
    shift
    echo "== $size $*" >>"$log"
    timeout "${SHOT_SECONDS:-240}" xvfb-run -a -s "-screen 0 1920x1920x24" "$GAME" --data-dir "$data" \
      --size "$size" --seed 1 --now 2027-01-05T10:00:00 --language "$language" "$@" >>"$log" 2>&1
    echo "-- exit $?" >>"$log"
  }
  shot() {
    local name=$1 size=$2
    shift 2
    fresh
    run "$size" "$@" --screenshot "$OUT/$name-$language-$size.png"
  }
  # take FROM NAME SIZE: a picture an automated run left beside its screenshot.
  take() { [ -f "$1" ] && mv "$1" "$OUT/$2-$language-$3.png"; }
  for size in $SIZES; do
    for name in $SCREENS; do
      shot "$name" "$size" --step 0.02 --frames 40 --screen "$name"
    done
    # Buttons tapped on the way, in screen pixels from the bottom-left for each size: the
    # settings' "Design files" and "Tuning" entries and the defeat panel's "Retry +10 s".
    case $size in
      1280x720) designs=493,147 tuning=787,147 retry=640,203 down="640,100:640,650" ;;
      *) designs=$(px "$size" 320 640) tuning=$(px "$size" 760 640) retry=$(px "$size" 540 726)
         down="$(px "$size" 540 300):$(px "$size" 540 1700)" ;;
    esac
    # The tuning screen; and the same screen scrolled to its end.
    shot tuning "$size" --step 0.02 --frames 40 --screen settings --autotap "$tuning@10"
    shot tuning-bottom "$size" --step 0.02 --frames 90 --screen settings --autotap "$tuning@10" \
      --autodrag "$down@40" --autodrag "$down@60"
    # The design-file browser, from the settings.
    shot designs "$size" --step 0.02 --frames 40 --screen settings --autotap "$designs@10"
    # The sponsored clip behind "Retry +10 s", 2 s in.
    shot video "$size" --step 0.016 --frames 210 --screen defeat --autotap "$retry@80"
    # The rating prompt after five minutes on the main screen, and its card after "Rate now".
    shot rating-prompt "$size" --step 0.3333 --frames 915
    shot rating-card "$size" --step 0.3333 --frames 930 --autotap "$(px "$size" 540 980)@920"

    # A fresh player's first levels, as the automated player meets their panels.
    fresh
    run "$size" --autoplay --levels 14 --step 0.02 --video finished --screenshot "$work/walk.png"
    for pair in start:first-start play:hud-playing combo:combo tutorial:tutorial countdown:countdown \
                victory:victory-panel bonus:bonus unlocked:gallery-unlocked daily:daily-reward gift:gift-panel; do
      from="$work/walk-${pair%%:*}.png"
      take "$from" "${pair#*:}" "$size"
    done
    rm -f "$work"/*.png
    # A special design's victory panel.
    fresh
    run "$size" --autoplay --levels 1 --step 0.02 --special estrella --screenshot "$work/special.png"
    take "$work/special-special.png" special-victory "$size"
    rm -f "$work"/*.png
    # The game-finished panel: a player whose frontier is past the last gallery.
    if [ -x "$SETTINGS" ]; then
      fresh
      "$SETTINGS" --data-dir "$data" set NivelActual string 5,0 >>"$log" 2>&1
      run "$size" --autoplay --levels 1 --step 0.02 --screenshot "$work/end.png"
      take "$work/end-finished.png" game-finished "$size"
      rm -f "$work"/*.png
    fi
  done
  rm -rf "$data" "$work"
}

running=0
for language in $LANGUAGES; do
  pictures "$language" &
  running=$((running + 1))
  if [ "$running" -ge "$JOBS" ]; then
    wait -n
    running=$((running - 1))
  fi
done
wait
echo "$(find "$OUT" -name '*.png' | wc -l) pictures in $OUT (logs: $OUT/screenshots-*.log)"
