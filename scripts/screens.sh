#!/usr/bin/env bash
# A picture of every screen of the game at a portrait (540x960) and a landscape (1280x720) window
# size, for looking at the layout: OUT/SCREEN-WxH.png. Each picture comes from its own run of the
# built game under xvfb-run with a fresh data folder (some seeded with vantor-settings first); the
# automated player's runs give the screens it meets on its way. A screen that this build of the
# game has no way to reach (an option it does not know) is listed as skipped rather than failing.
# Needs a built game (BUILD, default build) and xvfb-run. Usage: scripts/screens.sh OUT
set -uo pipefail
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
[ $# -eq 1 ] || { echo "usage: $0 OUT" >&2; exit 2; }
mkdir -p "$1"
OUT=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
GAME="$BUILD/vantor"
SETTINGS="$BUILD/vantor-settings"
[ -x "$GAME" ] || { echo "no game at $GAME (build it first, or set BUILD)" >&2; exit 2; }
command -v xvfb-run >/dev/null || { echo "needs xvfb-run" >&2; exit 2; }

HELP=$("$GAME" --help 2>&1)
knows() { grep -q -- "$1" <<<"$HELP"; }
# The names a --screen option accepts, from its help line.
knows_screen() { grep -- "--screen" <<<"$HELP" | grep -qw -- "$1"; }

data=$(mktemp -d)
work=$(mktemp -d)
trap 'rm -rf "$data" "$work"' EXIT
LOG="$OUT/screens.log"
: >"$LOG"
skipped=()
missing=()

fresh() { rm -rf "$data" && mkdir -p "$data"; }
# run SIZE ARGS...: the game in a window of SIZE on a fresh data folder (the caller may seed it).
run() {
  local size=$1
  shift
  echo "== $size $*" >>"$LOG"
  # A level that never ends would hold the script: each run has a bound (SHOT_SECONDS).
  timeout "${SHOT_SECONDS:-300}" xvfb-run -a -s "-screen 0 1920x1920x24" "$GAME" --data-dir "$data" --size "$size" --seed 3 \
    --now 2027-01-05T10:00:00 "$@" >>"$LOG" 2>&1
}
# shot NAME SIZE ARGS...: one run, its last frame as OUT/NAME-SIZE.png.
shot() {
  local name=$1 size=$2
  shift 2
  fresh
  run "$size" "$@" --screenshot "$OUT/$name-$size.png"
  [ -f "$OUT/$name-$size.png" ] || missing+=("$name-$size")
}
# keep FROM NAME SIZE: a picture an automated run left beside its screenshot, under its screen's name.
keep() {
  if [ -f "$1" ]; then mv "$1" "$OUT/$2-$3.png"; else missing+=("$2-$3"); fi
}
# Canvas units (1080 x 1920 reference, from the bottom-left) to window pixels: the canvas is
# scaled to fit the window's height and centred across it.
px() {
  local size=$1 cx=$2 cy=$3 w h
  w=${size%x*}
  h=${size#*x}
  awk -v w="$w" -v h="$h" -v cx="$cx" -v cy="$cy" 'BEGIN {
    s = h / 1920; if (w / 1080 < s) s = w / 1080;
    printf "%d,%d", w / 2 + (cx - 540) * s, h / 2 + (cy - 960) * s }'
}

for size in 540x960 1280x720; do
  # Screens the game can open at start.
  for pair in start:main game:game settings:settings victory:victory defeat:defeat shop:shop \
              albums:albums gallery-screen:gallery special-album-screen:special-album \
              special-gallery-screen:special-gallery; do
    name=${pair%%:*} screen=${pair#*:}
    if knows_screen "$screen"; then
      shot "$name" "$size" --step 0.02 --frames 40 --screen "$screen"
    else
      skipped+=("$name-$size (no --screen $screen)")
    fi
  done

  # The design browser and the video panel (2 s into the clip) from their sandboxes.
  shot designs "$size" --step 0.02 --frames 40 --sandbox designs
  # (the sandbox lays its coins button out on its own: screen pixels for each size)
  coins=270,610
  [ "$size" = 1280x720 ] && coins=640,254
  shot video "$size" --step 0.016 --frames 215 --sandbox video --autotap "$coins@90"

  # The rating prompt after five minutes on the main screen, and its card after "Rate now".
  shot rating-prompt "$size" --step 0.3333 --frames 915
  shot rating-card "$size" --step 0.3333 --frames 930 --autotap "$(px "$size" 540 980)@920"

  # A fresh player's first levels: the start with its daily reward, the tutorial, the countdown,
  # the victory, the bonus panel and the gallery-unlocked panel, as the automated player meets them.
  fresh
  run "$size" --autoplay --levels 14 --step 0.02 --video finished --screenshot "$work/walk.png"
  for pair in start:first-start play:hud-playing combo:combo tutorial:tutorial countdown:countdown \
              victory:victory-panel bonus:bonus unlocked:gallery-unlocked daily:daily-reward gift:gift-panel; do
    from="$work/walk-${pair%%:*}.png"
    [ -f "$from" ] && mv "$from" "$OUT/${pair#*:}-$size.png"
  done
  rm -f "$work"/*.png

  # The errands of the automated player on the menus, for a player two galleries on with coins to
  # spend: the shop after a purchase, the album, a standard gallery, the special tab, a special
  # gallery, and the special design's victory panel.
  if [ -x "$SETTINGS" ]; then
    fresh
    for kv in "NivelActual string 2,0" "tutorialComplete int 1" "userCoins int 1000"; do
      "$SETTINGS" --data-dir "$data" set $kv >>"$LOG" 2>&1
    done
    run "$size" --autoplay --levels 3 --step 0.02 --video finished --screenshot "$work/errands.png"
    for pair in shop:shop-bought album:album gallery:gallery special-album:special-album \
                special-gallery:special-gallery special:special-panel; do
      keep "$work/errands-${pair%%:*}.png" "${pair#*:}" "$size"
    done
    rm -f "$work"/*.png
  fi

  # A special design's victory panel.
  if knows "--special"; then
    fresh
    run "$size" --autoplay --levels 1 --step 0.02 --special estrella --screenshot "$work/special.png"
    keep "$work/special-special.png" special "$size"
    rm -f "$work"/*.png
  else
    skipped+=("special-$size (no --special)")
  fi

  # The game-finished panel: a player whose frontier is past the last gallery.
  if [ -x "$SETTINGS" ]; then
    fresh
    "$SETTINGS" --data-dir "$data" set NivelActual string 5,0 >>"$LOG" 2>&1
    run "$size" --autoplay --levels 1 --step 0.02 --screenshot "$work/end.png"
    keep "$work/end-finished.png" game-finished "$size"
    # After the restart the automated player looks at the settings and the tuning screen, and
    # picks another language: the restart notice.
    for pair in settings:settings-walked tuning:tuning language:language-notice; do
      keep "$work/end-${pair%%:*}.png" "${pair#*:}" "$size"
    done
    rm -f "$work"/*.png
  fi
done

echo "$(find "$OUT" -name '*.png' | wc -l) pictures in $OUT (log: $LOG)"
for s in "${skipped[@]}"; do echo "skipped: $s"; done
for m in "${missing[@]}"; do echo "not made: $m"; done
