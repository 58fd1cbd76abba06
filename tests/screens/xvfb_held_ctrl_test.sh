#!/usr/bin/env bash
# Holds Ctrl down (one key press, as a player holds it) from the moment vellmora's window
# opens in a virtual X display: the notices pass at once and the window shows the white
# title within 2 s. The caution lets go of Ctrl at its end; only the key's repeat brings
# it back for the logo, which would otherwise take its full 7 s.
# Skipped (77) where Xvfb is not installed.
# usage: xvfb_held_ctrl_test.sh <vellmora> <make_sample>
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
xvfb_prepare "$1" "$2"
xvfb_start
xvfb_start_game "$program" "$xvfb_work/game" "Vellmora Zeq"

xvfb_focus
xdotool keydown ctrl
start=$(date +%s%N)
points="400,300 10,10 790,590 200,450"
elapsed_ms=0
while [ "$elapsed_ms" -lt 6000 ]; do
  xvfb_game_alive
  if xvfb_shot "$xvfb_work/shot.png"; then
    white=1
    for point in $points; do
      [ "$(xvfb_pixel "$xvfb_work/shot.png" "${point%,*}" "${point#*,}")" = "FFFFFF" ] || { white=0; break; }
    done
    elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ "$white" = 1 ]; then
      xdotool keyup ctrl
      if [ "$elapsed_ms" -le 2000 ]; then echo "the white title shows $elapsed_ms ms after Ctrl went down"; exit 0; fi
      echo "the white title shows only $elapsed_ms ms after Ctrl went down"; exit 1
    fi
  fi
  sleep 0.1
  elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
done
xdotool keyup ctrl
echo "6 s after Ctrl went down the window still shows $(xvfb_pixel "$xvfb_work/shot.png" 400 300) at 400,300, not the white title"
exit 1
