#!/usr/bin/env bash
# Holds Ctrl down (one key press, as a player holds it) from the moment vellmora's window
# opens in a virtual X display: the notices and the title's intro pass at once and the
# window shows the title picture with its items within 2 s. The caution lets go of Ctrl
# at its end; only the key's repeat brings it back for the logo, which would otherwise
# take its full 7 s.
# Skipped (77) where Xvfb is not installed.
# usage: xvfb_held_ctrl_test.sh <vellmora> <make_sample>
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
xvfb_prepare "$1" "$2"
xvfb_start
xvfb_start_game "$program" "$xvfb_work/game" "Vellmora Zeq"

# Points of the title picture clear of the items, and one of the first item's cell
# (strip 85,20 is shown at 400,320), each picture read by one call.
points_format="%[hex:p{10,10}] %[hex:p{790,590}] %[hex:p{200,450}] %[hex:p{600,100}]"
expected="$(convert "$xvfb_work/game/system/title_base03.bmp" -format "$points_format" info:)"
expected="$expected $(convert "$xvfb_work/game/system/title_02.bmp" -format "%[hex:p{85,20}]" info:)"

xvfb_focus
xdotool mousemove 0 0  # the pointer away from the items
xdotool keydown ctrl
start=$(date +%s%N)
shown=""
elapsed_ms=0
while [ "$elapsed_ms" -lt 6000 ]; do
  xvfb_game_alive
  if xvfb_shot "$xvfb_work/shot.png"; then
    shown=$(convert "$xvfb_work/shot.png" -format "$points_format %[hex:p{400,320}]" info:)
    elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
    if [ "$shown" = "$expected" ]; then
      xdotool keyup ctrl
      if [ "$elapsed_ms" -le 2000 ]; then echo "the title shows $elapsed_ms ms after Ctrl went down"; exit 0; fi
      echo "the title shows only $elapsed_ms ms after Ctrl went down"; exit 1
    fi
  fi
  sleep 0.1
  elapsed_ms=$(( ($(date +%s%N) - start) / 1000000 ))
done
xdotool keyup ctrl
echo "6 s after Ctrl went down the window still shows $shown, not the title's $expected"
exit 1
