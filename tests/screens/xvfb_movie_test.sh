#!/usr/bin/env bash
# Plays vellmora in a virtual X display as a player would, clicking where the title's new
# game lies from the first moment (the clicks pass the notices and the title's fades):
# the story starts with the opening movie, and the window must show a frame of it at
# 125 % — the movie's left half (teal) left of x = 400, its right half (orange) right of
# it, over the whole window. The sample's op.mpg is replaced by that two-colour movie.
# Skipped (77) where Xvfb is not installed.
# usage: xvfb_movie_test.sh <vellmora> <make_sample> <write_test_movie>
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
xvfb_prepare "$1" "$2"
"$3" "$xvfb_work/game/op.mpg"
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
new_game="397 322"  # the middle of the first program's new-game item

last="no picture of the window could be taken"
for attempt in $(seq 1 100); do
  xvfb_game_alive
  # Held for a frame or two, so a frame sees it. A left click never skips the movie, so
  # clicking on does no harm once it plays.
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $new_game mousedown 1 sleep 0.05 mouseup 1 2>/dev/null || true
  if xvfb_shot "$xvfb_work/shot.png"; then
    last=""
    for point in $points; do
      at=${point%:*}; wanted=${point#*:}
      shown=$(xvfb_pixel "$xvfb_work/shot.png" "${at%,*}" "${at#*,}")
      near "$shown" "$wanted" || last="$last at $at the window shows $shown, the movie has $wanted;"
    done
    if [ -z "$last" ]; then echo "the window shows the opening movie at 125 %"; exit 0; fi
  fi
  sleep 0.2
done
echo "$last"
exit 1
