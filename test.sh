#!/usr/bin/env bash
# Builds everything twice (normal, and with AddressSanitizer + UndefinedBehaviorSanitizer)
# and runs every test in both.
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
echo "== all tests passed"
