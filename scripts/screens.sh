#!/usr/bin/env bash
# A picture of every screen and panel of the game, for looking at the layout and the texts:
# OUT/SCREEN-WxH.png, or OUT/SCREEN-LANGUAGE-WxH.png when a language (en, es or pt) is given.
# The screens the game opens at start (every name its --screen option lists), the tuning screen
# (and its end, scrolled) and the design browser behind the settings, the sponsored clip behind
# "Retry +10 s", the rating prompt and card, the panels a fresh player meets as the automated
# player walks the first levels (daily reward, tutorial, countdown, victory, bonus, gallery
# unlocked, gift), its errands on the menus for a player two galleries on (shop after a purchase,
# album, galleries, special design's panel), a special design's victory, and the game finished
# with the settings, tuning screen and language notice the automated player looks at after it.
# Each picture comes from its own run of the built game under xvfb-run with a fresh data folder
# (some seeded with vantor-settings first), bounded by SHOT_SECONDS (default 300). Sizes: the
# arguments after the language, else SIZES, else 540x960 and 1280x720. A screen that this build
# of the game has no way to reach is listed as skipped; a picture a run did not leave, as not made.
# Needs a built game (BUILD, default build) and xvfb-run. The log: OUT/screens[-LANGUAGE].log, or LOG.
# Usage: scripts/screens.sh OUT [LANGUAGE [WxH...]]
set -uo pipefail
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
[ $# -ge 1 ] || { echo "usage: $0 OUT [en|es|pt [WxH...]]" >&2; exit 2; }
mkdir -p "$1"
OUT=$(cd "$1" && pwd)
LANGUAGE=${2:-}
shift $(($# < 2 ? $# : 2))
SIZES=${*:-${SIZES:-540x960 1280x720}}
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
GAME="$BUILD/vantor"
SETTINGS="$BUILD/vantor-settings"
[ -x "$GAME" ] || { echo "no game at $GAME (build it first, or set BUILD)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run" >&2; exit 2; }
case $LANGUAGE in
  "") tag= language=() ;;
  en|es|pt) tag=-$LANGUAGE language=(--language "$LANGUAGE") ;;
  *) echo "no language $LANGUAGE (en, es or pt)" >&2; exit 2 ;;
esac

HELP=$("$GAME" --help 2>&1)
knows() { grep -q -- "$1" <<<"$HELP"; }
# The names the --screen option accepts, from its help line.
SCREENS=$(grep -- "--screen " <<<"$HELP" | sed 's/.*: //; s/ or /, /; s/,//g')

data=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$data" "$work"' EXIT
LOG=${LOG:-$OUT/screens$tag.log}
: >"$LOG"
skipped=()
missing=()

fresh() { rm -rf "$data" && mkdir -p "$data"; }
# seed KEY TYPE VALUE...: settings for the next run, in its fresh data folder.
seed() {
  fresh
  while [ $# -ge 3 ]; do
    "$SETTINGS" --data-dir "$data" set "$1" "$2" "$3" >>"$LOG" 2>&1
    shift 3
  done
}
# run SIZE ARGS...: the game in a window of SIZE on the data folder as it stands.
run() {
  local size=$1
  shift
  echo "== $size $*" >>"$LOG"
  # A level that never ends would hold the script: each run has a bound.
  timeout "${SHOT_SECONDS:-300}" xvfb-run -a -s "-screen 0 1920x1920x24" "$GAME" --data-dir "$data" \
    --size "$size" --seed "${SEED:-3}" --now 2027-01-05T10:00:00 "${language[@]}" "$@" >>"$LOG" 2>&1
  echo "-- exit $?" >>"$LOG"
}
# shot NAME SIZE ARGS...: one run on a fresh data folder, its last frame as the picture NAME.
shot() {
  local name=$1 size=$2
  shift 2
  fresh
  run "$size" "$@" --screenshot "$OUT/$name$tag-$size.png"
  [ -f "$OUT/$name$tag-$size.png" ] || missing+=("$name$tag-$size")
}
# take SIZE STEM FROM:NAME...: each picture an automated run left beside its screenshot
# $work/STEM.png ($work/STEM-FROM.png) as the picture NAME.
take() {
  local size=$1 stem=$2 pair
  shift 2
  for pair in "$@"; do
    if [ -f "$work/$stem-${pair%%:*}.png" ]; then
      mv "$work/$stem-${pair%%:*}.png" "$OUT/${pair#*:}$tag-$size.png"
    else
      missing+=("${pair#*:}$tag-$size")
    fi
  done
  rm -f "$work"/*.png
}
# walk SIZE LEVELS: the automated player through LEVELS levels, its sponsored clips watched.
walk() { run "$1" --autoplay --levels "$2" --step 0.02 --video finished --screenshot "$work/walk.png"; }
# Canvas units (1080 x 1920 reference, from the bottom-left) to window pixels: the canvas is
# scaled to fit the window and centred in it.
px() {
  local size=$1 cx=$2 cy=$3
  awk -v w="${size%x*}" -v h="${size#*x}" -v cx="$cx" -v cy="$cy" 'BEGIN {
    s = h / 1920; if (w / 1080 < s) s = w / 1080;
    printf "%d,%d", w / 2 + (cx - 540) * s, h / 2 + (cy - 960) * s }'
}

for size in $SIZES; do
  for name in $SCREENS; do
    shot "$name" "$size" --step 0.02 --frames 40 --screen "$name"
  done
  # Buttons tapped on the way, in window pixels for each size: the settings' "Design files" and
  # "Tuning" entries, the defeat panel's "Retry +10 s", and a drag down the tuning list.
  case $size in
    1280x720) designs=493,147 tuning=787,147 retry=640,203 down="640,100:640,650" ;;
    *) designs=$(px "$size" 320 640) tuning=$(px "$size" 760 640) retry=$(px "$size" 540 726)
       down="$(px "$size" 540 300):$(px "$size" 540 1700)" ;;
  esac
  shot tuning "$size" --step 0.02 --frames 40 --screen settings --autotap "$tuning@10"
  shot tuning-bottom "$size" --step 0.02 --frames 90 --screen settings --autotap "$tuning@10" \
    --autodrag "$down@40" --autodrag "$down@60"
  shot designs "$size" --step 0.02 --frames 40 --screen settings --autotap "$designs@10"
  # The sponsored clip, 2 s in.
  shot video "$size" --step 0.016 --frames 210 --screen defeat --autotap "$retry@80"
  # The rating prompt after five minutes on the main screen, and its card after "Rate now".
  shot rating-prompt "$size" --step 0.3333 --frames 915
  shot rating-card "$size" --step 0.3333 --frames 930 --autotap "$(px "$size" 540 980)@920"

  # A fresh player's first levels.
  fresh
  walk "$size" 14
  take "$size" walk start:first-start play:hud-playing combo:combo tutorial:tutorial countdown:countdown \
    victory:victory-panel bonus:bonus unlocked:gallery-unlocked daily:daily-reward gift:gift-panel
  # A special design's victory panel.
  if knows "--special"; then
    fresh
    run "$size" --autoplay --levels 1 --step 0.02 --special estrella --screenshot "$work/special.png"
    take "$size" special special:special-victory
  else
    skipped+=("special-victory-$size (no --special)")
  fi
  if [ ! -x "$SETTINGS" ]; then
    skipped+=("errands and game-finished at $size (no $SETTINGS)")
    continue
  fi
  # A player two galleries on with coins to spend: the shop after a purchase, the album, a
  # standard gallery, the special tab, a special gallery, and a special design's panel.
  seed NivelActual string 2,0 tutorialComplete int 1 userCoins int 1000
  walk "$size" 3
  take "$size" walk shop:shop-bought album:album-walked gallery:gallery-walked special-album:special-album-walked \
    special-gallery:special-gallery-walked special:special-panel
  # The game-finished panel, for a player whose frontier is past the last gallery; after the
  # restart the automated player looks at the settings and the tuning screen, and picks another
  # language: the restart notice.
  seed NivelActual string 5,0
  run "$size" --autoplay --levels 1 --step 0.02 --screenshot "$work/end.png"
  take "$size" end finished:game-finished settings:settings-walked tuning:tuning-walked language:language-notice
done

echo "$(find "$OUT" -name "*$tag-*.png" | wc -l) pictures in $OUT (log: $LOG)"
for s in "${skipped[@]}"; do echo "skipped: $s"; done
for m in "${missing[@]}"; do echo "not made: $m"; done
