#!/usr/bin/env bash
# Builds and runs every test: the normal build, the AddressSanitizer +
# UndefinedBehaviorSanitizer build, the sound suite under ThreadSanitizer, and each
# fuzz target for a few seconds.
set -euo pipefail
OSTREL_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$OSTREL_ROOT/scripts/setup.sh"
ostrel_install_missing

jobs=$(nproc)
echo "== normal build"
ostrel_build "$OSTREL_ROOT/build"
(cd "$OSTREL_ROOT/build" && ctest --output-on-failure -j "$jobs")

echo "== sanitizer build"
ostrel_build "$OSTREL_ROOT/build-sanitize" -DOSTREL_SANITIZE=ON -DOSTREL_BENCH=OFF
(cd "$OSTREL_ROOT/build-sanitize" && \
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --output-on-failure -j "$jobs")

echo "== thread sanitizer: sound and movie"
cmake -S "$OSTREL_ROOT" -B "$OSTREL_ROOT/build-tsan" -G Ninja -DOSTREL_TSAN=ON -DOSTREL_BENCH=OFF >/dev/null
cmake --build "$OSTREL_ROOT/build-tsan" --parallel "$jobs" --target sound_tests movie_tests
(cd "$OSTREL_ROOT/build-tsan" && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j "$jobs" -L 'sound|movie')

echo "== fuzz targets"
"$OSTREL_ROOT/scripts/fuzz.sh" "${OSTREL_FUZZ_SECONDS:-3}"
echo "== all tests passed"
