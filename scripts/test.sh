#!/usr/bin/env bash
# Builds and runs every test: the suite in Release (unit and end-to-end tests under Xvfb), the
# suite again under AddressSanitizer + UndefinedBehaviorSanitizer, and each fuzz target for a
# bounded time. Installs what it needs first. Exits non-zero when anything fails.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
JOBS=$(nproc)
FUZZ_SECONDS=${FUZZ_SECONDS:-20}

bash scripts/install-deps.sh

export SDL_AUDIODRIVER=dummy
status=0

echo "== Release build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$JOBS"
(cd build && ctest --output-on-failure -j "$JOBS" --timeout 600) || status=1

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build and tests"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTOR_SANITIZE=ON -DVANTOR_BENCH=OFF >/dev/null
cmake --build build-asan -j "$JOBS"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$JOBS" --timeout 900 -LE e2e) || status=1

if ls fuzz/fuzz_*.cpp >/dev/null 2>&1; then
  echo "== Fuzz targets (${FUZZ_SECONDS}s each)"
  CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVANTOR_FUZZ=ON -DVANTOR_TESTS=OFF -DVANTOR_BENCH=OFF >/dev/null
  cmake --build build-fuzz -j "$JOBS"
  for src in fuzz/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    corpus="fuzz/corpus/${name#fuzz_}"
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/ 2>/dev/null || true
    echo "-- $name"
    # A fixed seed and a bounded number of runs keep each pass close to the same inputs in the same
    # order (FUZZ_SEED and FUZZ_RUNS to vary them; FUZZ_SECONDS bounds the time as well).
    if ! (cd build-fuzz && ./"$name" -seed="${FUZZ_SEED:-1}" -runs="${FUZZ_RUNS:-40000}" \
          -max_total_time="$FUZZ_SECONDS" -rss_limit_mb=2048 -timeout=10 \
          -print_final_stats=1 "$work" 2>&1 | tail -n 12); then
      status=1
    fi
    rm -rf "$work"
  done
fi

exit $status
