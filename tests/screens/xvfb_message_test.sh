#!/usr/bin/env bash
# vellmora in a real window under a virtual X display, played as a player plays it: Ctrl
# held through the notices and the title's intro, a click on new game, and the first
# message typed. The window's message area (name plate and message window) must come to
# show exactly what a headless program's back buffer holds at the same point, the click
# icon aside (it moves with the clock). Skipped (77) where Xvfb is not installed.
# usage: xvfb_message_test.sh <vellmora> <make_sample> <message_area_shot>
set -euo pipefail
source "$(dirname "$0")/xvfb_session.sh"
xvfb_prepare "$1" "$2"
command -v compare >/dev/null || { echo "skipped: compare is not installed"; exit 77; }

# The reference, from a copy of the same game folder.
cp -r "$xvfb_work/game" "$xvfb_work/headless"
"$3" vellmora "$xvfb_work/headless" "$xvfb_work/reference.bmp" >"$xvfb_work/reference.txt"
read -r _ click_x click_y < <(grep '^click ' "$xvfb_work/reference.txt")
read -r _ icon_l icon_t icon_r icon_b < <(grep '^icon ' "$xvfb_work/reference.txt")
area="800x190+0+410"
message_area() {  # picture, out: the message area with the icon blacked out
  convert "$1" -fill black -draw "rectangle $icon_l,$icon_t $((icon_r - 1)),$((icon_b - 1))" \
    -crop "$area" +repage "$2"
}
message_area "$xvfb_work/reference.bmp" "$xvfb_work/reference.png"

xvfb_start
xvfb_start_game "$program" "$xvfb_work/game" "Vellmora Zeq"
xvfb_focus
xdotool mousemove 0 0  # the pointer away from the items
xdotool keydown ctrl
# The title takes input once its first item shows in the normal look.
expected_item=$(xvfb_pixel "$xvfb_work/game/system/title_02.bmp" 85 20)  # shown at 400,320
title=0
for _ in $(seq 1 100); do
  xvfb_game_alive
  if xvfb_shot "$xvfb_work/shot.png" && [ "$(xvfb_pixel "$xvfb_work/shot.png" 400 320)" = "$expected_item" ]; then
    title=1
    break
  fi
  sleep 0.1
done
xdotool keyup ctrl
[ "$title" = 1 ] || { echo "the title never showed its items"; exit 1; }

# A click held for a moment, as a hand clicks: a press and release within one frame
# would never be seen.
xdotool mousemove --window "$window" "$click_x" "$click_y"
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1

start=$(date +%s)
differing=""
while [ $(( $(date +%s) - start )) -lt 30 ]; do
  xvfb_game_alive
  if xvfb_shot "$xvfb_work/shot.png"; then
    message_area "$xvfb_work/shot.png" "$xvfb_work/shown.png"
    differing=$(compare -metric AE "$xvfb_work/shown.png" "$xvfb_work/reference.png" null: 2>&1 || true)
    if [ "$differing" = "0" ]; then
      echo "the window's message area matches the headless back buffer after $(( $(date +%s) - start )) s"
      exit 0
    fi
  fi
  sleep 0.2
done
echo "30 s after new game the window's message area still differs from the headless back buffer" \
     "in $differing pixels"
exit 1
