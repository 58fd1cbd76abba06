#!/usr/bin/env bash
# A program started with no display at all says so and ends, rather than running on a
# video driver that shows nothing while it holds the single-instance name.
# usage: no_display_test.sh <program> <make_sample>
set -euo pipefail
program=$1
make_sample=$2
for dev in /dev/dri/card*; do
  if [ -r "$dev" ] && [ -w "$dev" ]; then
    echo "skipped: $dev is a display this program may open without DISPLAY"; exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$make_sample" vellmora "$work/game"
status=0
(cd "$work/game" && exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
  timeout 30 "$program") >"$work/out.log" 2>&1 || status=$?
if [ "$status" -eq 124 ]; then echo "the program still ran after 30 s without a display"; exit 1; fi
if [ "$status" -eq 0 ]; then echo "the program ended as if it had run"; cat "$work/out.log"; exit 1; fi
grep -q "^cannot open the display" "$work/out.log" || { echo "no word of the display:"; cat "$work/out.log"; exit 1; }
# It never got as far as its start: no save folder.
[ ! -e "$work/game/save" ] || { echo "the program made its save folder"; exit 1; }
echo "$(head -1 "$work/out.log")"
