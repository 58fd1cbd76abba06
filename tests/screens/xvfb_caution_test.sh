#!/usr/bin/env bash
# Starts vellmora on the sample game in a virtual X display, while another copy of the
# program runs, and checks that its window shows the caution picture a few seconds in.
# Skipped (77) where Xvfb is not installed.
# usage: xvfb_caution_test.sh <vellmora> <make_sample>
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
xvfb_prepare "$1" "$2"

# Another copy holds the single-instance name (or one of the user's own already does):
# ours starts apart from it, in a namespace of its own.
if xvfb_own_namespace >/dev/null; then
  cp -r "$xvfb_work/game" "$xvfb_work/other"
  (cd "$xvfb_work/other" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy exec "$program" >/dev/null 2>&1) &
  xvfb_extra_pids+=($!)
  for _ in $(seq 1 100); do xvfb_instance_held && break; sleep 0.1; done
  xvfb_instance_held || { echo "the other copy never took the name"; exit 1; }
fi

xvfb_start
xvfb_start_game "$program" "$xvfb_work/game" "Vellmora Zeq"

convert "$xvfb_work/game/system/caution.bmp" "$xvfb_work/caution.png"
points="400,140 60,60 300,240 500,505 10,590"
wanted=()
for point in $points; do
  wanted+=("$(xvfb_pixel "$xvfb_work/caution.png" "${point%,*}" "${point#*,}")")
done

# The caution has faded in 2 s after the window opened and holds until 10 s; look from
# 3 s on, a few times, so a slow start on a busy machine does not fail the test.
sleep 3
last=""
for attempt in $(seq 1 12); do
  xvfb_game_alive
  xvfb_shot "$xvfb_work/shot.png" || { sleep 0.5; continue; }
  geometry=$(identify -format '%wx%h' "$xvfb_work/shot.png")
  if [ "$geometry" != "800x600" ]; then echo "window picture is $geometry, not 800x600"; exit 1; fi
  last=""
  i=0
  for point in $points; do
    shown=$(xvfb_pixel "$xvfb_work/shot.png" "${point%,*}" "${point#*,}")
    [ "$shown" = "${wanted[$i]}" ] || last="$last at $point the window shows $shown, the caution picture has ${wanted[$i]};"
    i=$((i + 1))
  done
  if [ -z "$last" ]; then echo "the window shows the caution picture"; exit 0; fi
  sleep 0.5
done
echo "$last"
exit 1
