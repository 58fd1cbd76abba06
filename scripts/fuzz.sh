#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds from its seeds.
# ./scripts/fuzz.sh [SECONDS]
set -euo pipefail
OSTREL_ROOT=$(cd "$(dirname "$0")/.." && pwd)
source "$OSTREL_ROOT/scripts/setup.sh"
seconds=${1:-5}
dir="$OSTREL_ROOT/build-fuzz"
cmake -S "$OSTREL_ROOT" -B "$dir" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DOSTREL_FUZZ=ON -DOSTREL_BENCH=OFF >/dev/null
# Only the fuzz targets: their libraries are built with coverage, which the rest of the
# tree does not link.
mapfile -t targets < <(ninja -C "$dir" -t targets all | sed -n 's/^\(fuzz_[A-Za-z0-9_]*\): .*/\1/p' | sort -u)
cmake --build "$dir" --parallel "$(nproc)" --target "${targets[@]}"
mapfile -t fuzzers < <(find "$dir/fuzz" -type f -executable -name 'fuzz_*' ! -name '*_seeds' -printf '%f\n' | sort)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Each seed writer fills a folder of its own: fuzz_<kind>_seeds DIR.
for writer in $(find "$dir/fuzz" -type f -executable -name 'fuzz_*_seeds' | sort); do
  kind=$(basename "$writer"); kind=${kind#fuzz_}; kind=${kind%_seeds}
  mkdir -p "$work/seeds/$kind"
  "$writer" "$work/seeds/$kind" >/dev/null
done

# The seeds of fuzz_NAME: a folder named NAME (or NAME without "stage_") under any
# writer's folder, or the writer's folder itself when it is named NAME.
seeds_of() {
  local name=${1#fuzz_} short=${1#fuzz_stage_}
  for d in "$work/seeds/$name" "$work"/seeds/*/"$name" "$work"/seeds/*/"$short"; do
    [ -d "$d" ] && { echo "$d"; return; }
  done
}

for f in "${fuzzers[@]}"; do
  corpus="$work/corpus/$f"
  mkdir -p "$corpus"
  s=$(seeds_of "$f" || true)
  [ -n "$s" ] && cp -r "$s"/. "$corpus"/
  echo "== fuzzing $f for ${seconds}s"
  (cd "$work" && "$dir/fuzz/"*/"$f" -max_total_time="$seconds" -rss_limit_mb=4096 \
     -print_final_stats=0 "$corpus" 2>"$work/$f.log") || {
    tail -50 "$work/$f.log"; echo "fuzzer $f failed"; exit 1; }
done
echo "== fuzzers ran clean"
