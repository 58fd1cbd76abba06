#!/usr/bin/env bash
# Starts vellmora on the sample game in a virtual X display and checks that its window
# shows the caution picture a few seconds in. Skipped (77) where Xvfb is not installed.
# usage: xvfb_caution_test.sh <vellmora> <make_sample>
set -euo pipefail
program=$1
make_sample=$2
for tool in Xvfb xdotool import convert; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb_pid=""
game_pid=""
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

"$make_sample" vellmora "$work/game"

# A display number nobody uses.
display=""
for n in $(seq 91 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free display number"; exit 1; }
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do
  DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break
  sleep 0.1
done
export DISPLAY=$display

# No sound card in the virtual display: the dummy output keeps the sound device working.
(cd "$work/game" && SDL_AUDIODRIVER=dummy exec "$program" >"$work/game.log" 2>&1) &
game_pid=$!

# Up to 30 s: a sanitizer build on a loaded machine starts slowly.
window=""
for _ in $(seq 1 300); do
  window=$(xdotool search --name "Vellmora Zeq" 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  if ! kill -0 "$game_pid" 2>/dev/null; then
    # Also what a second start does while another instance of the same user runs.
    echo "the program ended before its window appeared"; cat "$work/game.log"; exit 1
  fi
  sleep 0.1
done
[ -n "$window" ] || { echo "the window never appeared"; cat "$work/game.log"; exit 1; }

convert "$work/game/system/caution.bmp" "$work/caution.png"
points="400,140 60,60 300,240 500,505 10,590"
wanted=()
for point in $points; do
  wanted+=("$(convert "$work/caution.png" -format "%[hex:p{${point%,*},${point#*,}}]" info: | cut -c1-6)")
done

# The caution has faded in 2 s after the window opened and holds until 10 s; look from
# 3 s on, a few times, so a slow start on a busy machine does not fail the test.
sleep 3
last=""
for attempt in $(seq 1 12); do
  if ! kill -0 "$game_pid" 2>/dev/null; then echo "the program ended"; cat "$work/game.log"; exit 1; fi
  import -window "$window" "$work/shot.png" 2>/dev/null || { sleep 0.5; continue; }
  geometry=$(identify -format '%wx%h' "$work/shot.png")
  if [ "$geometry" != "800x600" ]; then echo "window picture is $geometry, not 800x600"; exit 1; fi
  last=""
  i=0
  for point in $points; do
    shown=$(convert "$work/shot.png" -format "%[hex:p{${point%,*},${point#*,}}]" info: | cut -c1-6)
    [ "$shown" = "${wanted[$i]}" ] || last="$last at $point the window shows $shown, the caution picture has ${wanted[$i]};"
    i=$((i + 1))
  done
  if [ -z "$last" ]; then echo "the window shows the caution picture"; exit 0; fi
  sleep 0.5
done
echo "$last"
exit 1
