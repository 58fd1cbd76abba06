#!/usr/bin/env bash
# ./play.sh [vellmora|orvandel] [GAME_FOLDER]
# Builds what playing needs (the two programs and the sample-game maker, nothing else)
# in build-play/, and starts the program in the game folder: the sample game when no
# folder is given, made anew whenever its maker has changed.
set -euo pipefail
OSTREL_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$OSTREL_ROOT/scripts/setup.sh"
source "$OSTREL_ROOT/scripts/sample.sh"

usage() {
  echo "usage: ./play.sh [vellmora|orvandel] [GAME_FOLDER]"
  echo "  Starts the game (vellmora by default) in GAME_FOLDER, or in the sample game."
}
fail_usage() {
  echo "play.sh: $1" >&2
  usage >&2
  exit 2
}

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
esac
game=vellmora
case "${1:-}" in
  vellmora|orvandel) game=$1; shift ;;
esac
[ $# -le 1 ] || fail_usage "too many arguments"
folder=""
if [ $# -eq 1 ]; then
  [ -n "$1" ] || fail_usage "an empty name is no game folder"
  [ -d "$1" ] || fail_usage "'$1' is neither vellmora, orvandel nor a folder"
  folder=$(cd "$1" && pwd)
  if ! ostrel_has_game_data "$game" "$folder"; then
    suffix=""
    [ "$game" = orvandel ] && suffix=2
    echo "play.sh: $folder holds no game data of $game (none of system$suffix, script$suffix," \
         "bmp$suffix, chara$suffix, voice$suffix, bgm$suffix, se$suffix, as a folder or a .dat archive)" >&2
    exit 2
  fi
fi

ostrel_install_missing play
build="$OSTREL_ROOT/build-play"
echo "play.sh: building vellmora, orvandel and the sample-game maker in $build (the first time takes a minute or so)"
mkdir -p "$build"
if ! { cmake -S "$OSTREL_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
         -DOSTREL_TESTS=OFF -DOSTREL_BENCH=OFF &&
       cmake --build "$build" --parallel "$(nproc)" --target vellmora orvandel make_sample; } \
     >"$build/build.log" 2>&1; then
  tail -n 30 "$build/build.log" >&2
  echo "play.sh: the build failed; the whole log is $build/build.log" >&2
  exit 1
fi

if [ -z "$folder" ]; then
  folder="$build/sample/$game"
  ostrel_fresh_sample "$build/tools/sample/make_sample" "$game" "$folder"
fi
echo "play.sh: starting $game in $folder"
cd "$folder"
exec "$build/games/$game/$game"
