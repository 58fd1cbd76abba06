#!/usr/bin/env bash
# Starts the first program in a virtual X display with the opening movie as its first
# mode and checks that its window shows a frame of the movie at 125 %: the movie's left
# half (teal) left of x = 400, its right half (orange) right of it, over the whole window.
# Skipped (77) where Xvfb is not installed.
# usage: xvfb_movie_test.sh <movie_program> <make_sample>
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
xvfb_prepare "$1" "$2"
"$program" --write-movie "$xvfb_work/game/op.mpg"
xvfb_start
xvfb_start_game "$program" "$xvfb_work/game" "Vellmora Zeq"

# Each colour as the movie encodes it, give or take what its conversions change.
near() {
  local shown=$1 wanted=$2 i a b
  for i in 0 2 4; do
    a=$((16#${shown:$i:2})); b=$((16#${wanted:$i:2}))
    [ $((a > b ? a - b : b - a)) -le 24 ] || return 1
  done
}
points="100,300:20A0A0 390,10:20A0A0 10,590:20A0A0 410,300:F08020 790,10:F08020 700,590:F08020"

last=""
for attempt in $(seq 1 40); do
  xvfb_game_alive
  if xvfb_shot "$xvfb_work/shot.png"; then
    last=""
    for point in $points; do
      at=${point%:*}; wanted=${point#*:}
      shown=$(xvfb_pixel "$xvfb_work/shot.png" "${at%,*}" "${at#*,}")
      near "$shown" "$wanted" || last="$last at $at the window shows $shown, the movie has $wanted;"
    done
    if [ -z "$last" ]; then echo "the window shows the movie at 125 %"; exit 0; fi
  fi
  sleep 0.2
done
echo "$last"
exit 1
