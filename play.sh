#!/usr/bin/env bash
# ./play.sh [vellmora|orvandel] [GAME_FOLDER]
# Builds the programs and starts one in the game folder (the sample game by default).
set -euo pipefail
OSTREL_ROOT=$(cd "$(dirname "$0")" && pwd)
source "$OSTREL_ROOT/scripts/setup.sh"

game=vellmora
if [ $# -ge 1 ]; then
  case "$1" in
    vellmora|orvandel) game=$1; shift ;;
  esac
fi
folder=${1:-}

ostrel_install_missing
ostrel_build "$OSTREL_ROOT/build" -DOSTREL_BENCH=OFF

if [ -z "$folder" ]; then
  folder="$OSTREL_ROOT/build/sample/$game"
  if [ ! -d "$folder" ]; then
    # Made aside and moved in whole, so a failed run leaves nothing half made.
    rm -rf "$folder.part"
    mkdir -p "$folder.part"
    "$OSTREL_ROOT/build/tools/sample/make_sample" "$game" "$folder.part"
    mv "$folder.part" "$folder"
  fi
fi
folder=$(cd "$folder" && pwd)
cd "$folder"
exec "$OSTREL_ROOT/build/games/$game/$game"
