#!/usr/bin/env bash
# Attacks the settings store and the game as a failing machine would, and prints one
# "name: value" line per figure:
#   kill_during_flush_*   kill -9 at random moments of a process that adds one to a stored counter
#                         and flushes, again and again; "lost" counts kills after which the store
#                         held less than the last value the process reported flushed
#   kill_at_start_*       kill -9 of the game at random moments of its start, on a folder holding
#                         saved values
#   two_instances_*       two games started together, on fresh folders and on one with saved values
#   full_disk_*           a full file system under the store (root only: it mounts a small tmpfs)
#   soak_*                the automated player for many levels headless, its memory at two points
# "set_aside" counts files moved aside as damaged; every goal is 0 lost, 0 set aside, and a soak
# whose resident memory grows by at most 5 % from the 30th level to the last.
# Exits 1 when a figure misses its goal. Sizes: KILLS (1000), START_KILLS (200), PAIRS (100),
# SOAK_LEVELS (300); BUILD names the build folder (build).
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
KILLS=${KILLS:-1000}
START_KILLS=${START_KILLS:-200}
PAIRS=${PAIRS:-100}
SOAK_LEVELS=${SOAK_LEVELS:-300}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

if [ ! -x "$BUILD/vantor" ] || [ ! -x "$BUILD/vantor-settings" ]; then
  cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build "$BUILD" --target vantor vantor-settings >/dev/null
fi
GAME=$(cd "$BUILD" && pwd)/vantor
SETTINGS=$(cd "$BUILD" && pwd)/vantor-settings

work=$(mktemp -d)
mounted=""
cleanup() {
  [ -n "$mounted" ] && umount "$mounted" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

status=0
figure() { echo "$1: $2"; }
goal() {  # name value wanted: prints the figure and notes a miss
  figure "$1" "$2"
  if [ "$2" != "$3" ]; then
    echo "  missed: $1 should be $3" >&2
    status=1
  fi
}
set_aside() { find "$1" -maxdepth 1 -name 'settings.db.damaged-*' | wc -l; }
# The stored value of key $2 in folder $1; what the store said about the file lands in $work/said.
stored() { "$SETTINGS" --data-dir "$1" get "$2" 2>"$work/said"; }
# The store could not read its file, or called it damaged.
unreadable() { grep -q -e 'cannot be read' -e 'damaged' "$work/said"; }
# A random pause of 0 to $1 milliseconds.
pause() { sleep "$(printf '0.%03d' $((RANDOM % ($1 + 1))))"; }

# --- kill -9 during flushes -------------------------------------------------------------------
dir="$work/kill"
mkdir -p "$dir"
lost=0 unreadable=0
for ((i = 0; i < KILLS; i++)); do
  "$SETTINGS" --data-dir "$dir" bump counter 1000000 >"$work/bump.out" 2>/dev/null &
  pid=$!
  pause 40
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  flushed=$(tail -n 1 "$work/bump.out")
  now=$(stored "$dir" counter)
  unreadable && unreadable=$((unreadable + 1))
  # Killed before its first flush, a fresh folder holds no counter yet.
  [ -n "$flushed" ] && [ "${now:-0}" -lt "$flushed" ] && lost=$((lost + 1))
done
figure kill_during_flush_kills "$KILLS"
figure kill_during_flush_values_flushed "$(stored "$dir" counter || echo 0)"
goal kill_during_flush_lost "$lost" 0
goal kill_during_flush_unreadable "$unreadable" 0
goal kill_during_flush_set_aside "$(set_aside "$dir")" 0

# --- kill -9 while the game starts ------------------------------------------------------------
dir="$work/start"
mkdir -p "$dir"
"$SETTINGS" --data-dir "$dir" set reliabilityProbe int 4040 >/dev/null
"$GAME" --headless --frames 2 --data-dir "$dir" >/dev/null 2>&1
lost=0
for ((i = 0; i < START_KILLS; i++)); do
  "$GAME" --headless --frames 100000 --data-dir "$dir" >/dev/null 2>&1 &
  pid=$!
  pause 900
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ "$(stored "$dir" reliabilityProbe)" = 4040 ] || lost=$((lost + 1))
done
figure kill_at_start_kills "$START_KILLS"
goal kill_at_start_lost "$lost" 0
goal kill_at_start_set_aside "$(set_aside "$dir")" 0

# --- two instances at once --------------------------------------------------------------------
pair() {  # folder: starts two games on it together; echoes how many ran and how many refused
  "$GAME" --headless --frames 30 --data-dir "$1" >"$work/a.out" 2>&1 &
  local a=$!
  "$GAME" --headless --frames 30 --data-dir "$1" >"$work/b.out" 2>&1 &
  local b=$!
  wait "$a"; local ra=$?
  wait "$b"; local rb=$?
  local ran=0 refused=0 memory=0
  for r in $ra $rb; do [ "$r" = 0 ] && ran=$((ran + 1)); done
  refused=$(cat "$work/a.out" "$work/b.out" | grep -c 'already running')
  memory=$(cat "$work/a.out" "$work/b.out" | grep -c 'keeping settings in memory')
  echo "$ran $refused $memory $ra $rb"
}
for kind in fresh existing; do
  ran=0 refused=0 memory=0 other=0 aside=0 lost=0
  base="$work/pairs-$kind"
  mkdir -p "$base"
  if [ "$kind" = existing ]; then
    "$SETTINGS" --data-dir "$base/data" set reliabilityProbe int 4040 >/dev/null
    "$GAME" --headless --frames 2 --data-dir "$base/data" >/dev/null 2>&1
  fi
  for ((i = 0; i < PAIRS; i++)); do
    dir="$base/data"
    if [ "$kind" = fresh ]; then
      dir="$base/$i"
    fi
    read -r r f m ra rb < <(pair "$dir")
    ran=$((ran + r)) refused=$((refused + f)) memory=$((memory + m))
    # Each game either ran (0) or said the game is already running there (1).
    for code in $ra $rb; do [ "$code" = 0 ] || [ "$code" = 1 ] || other=$((other + 1)); done
    aside=$((aside + $(set_aside "$dir")))
    if [ "$kind" = existing ]; then
      [ "$(stored "$dir" reliabilityProbe)" = 4040 ] || lost=$((lost + 1))
    else
      "$SETTINGS" --data-dir "$dir" list >/dev/null 2>&1 && [ -n "$(stored "$dir" OutSound)" ] || lost=$((lost + 1))
      rm -rf "$dir"
    fi
  done
  figure "two_instances_${kind}_pairs" "$PAIRS"
  figure "two_instances_${kind}_games_ran" "$ran"
  figure "two_instances_${kind}_said_already_running" "$refused"
  goal "two_instances_${kind}_fell_back_to_memory" "$memory" 0
  goal "two_instances_${kind}_other_exits" "$other" 0
  goal "two_instances_${kind}_lost" "$lost" 0
  goal "two_instances_${kind}_set_aside" "$aside" 0
done

# --- a full disk ------------------------------------------------------------------------------
disk="$work/disk"
mkdir -p "$disk"
if [ "$(id -u)" = 0 ] && mount -t tmpfs -o size=4m tmpfs "$disk" 2>/dev/null; then
  mounted="$disk"
  dir="$disk/data"
  "$GAME" --headless --frames 2 --data-dir "$dir" >/dev/null 2>&1
  "$SETTINGS" --data-dir "$dir" set counter int 4040 >/dev/null
  dd if=/dev/zero of="$disk/fill" bs=4k >/dev/null 2>&1
  "$SETTINGS" --data-dir "$dir" bump counter 3 >"$work/full-bump.out" 2>/dev/null
  flushed=$(tail -n 1 "$work/full-bump.out")
  "$GAME" --headless --frames 5 --data-dir "$dir" >"$work/full.out" 2>&1
  full_ran=$?
  rm -f "$disk/fill"
  "$GAME" --headless --frames 5 --data-dir "$dir" >/dev/null 2>&1
  now=$(stored "$dir" counter)
  want=${flushed:-4040}
  figure full_disk_flushes_while_full "$(wc -l <"$work/full-bump.out")"
  figure full_disk_game_exit_while_full "$full_ran"
  goal full_disk_lost "$([ "${now:-0}" -ge "$want" ] && echo 0 || echo 1)" 0
  goal full_disk_readable_after "$("$SETTINGS" --data-dir "$dir" list >/dev/null 2>&1 && echo 1 || echo 0)" 1
  goal full_disk_set_aside "$(set_aside "$dir")" 0
  umount "$disk" && mounted=""
else
  figure full_disk "skipped (needs root to mount a tmpfs)"
fi

# --- soak -------------------------------------------------------------------------------------
dir="$work/soak"
mkdir -p "$dir"
log="$work/soak.out"
# One level more than counted, so that the game is still running when the last is measured.
"$GAME" --autoplay --headless --levels $((SOAK_LEVELS + 1)) --data-dir "$dir" >"$log" 2>/dev/null &
pid=$!
rss_early="" rss_late=""
while kill -0 "$pid" 2>/dev/null; do
  done_levels=$(grep -c '^outcome: ' "$log")
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
  [ -z "$rss_early" ] && [ "$done_levels" -ge 30 ] && rss_early=$rss
  if [ "$done_levels" -ge "$SOAK_LEVELS" ]; then
    rss_late=$rss
    break
  fi
  sleep 0.02
done
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
figure soak_levels "$(grep -c '^outcome: ' "$log")"
figure soak_rss_kb_level_30 "${rss_early:-none}"
figure "soak_rss_kb_level_$SOAK_LEVELS" "${rss_late:-none}"
if [ -n "$rss_early" ] && [ -n "$rss_late" ]; then
  growth=$(awk -v a="$rss_early" -v b="$rss_late" 'BEGIN { printf "%.1f", (b - a) * 100 / a }')
  figure soak_rss_growth_percent "$growth"
  awk -v g="$growth" 'BEGIN { exit !(g <= 5) }' || { echo "  missed: soak_rss_growth_percent should be <= 5" >&2; status=1; }
else
  echo "  missed: the soak did not reach level $SOAK_LEVELS" >&2
  status=1
fi

exit $status
