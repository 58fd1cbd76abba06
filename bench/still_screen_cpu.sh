#!/usr/bin/env bash
# What a still screen costs: starts vellmora on the sample game under a virtual X display
# and reads the process's CPU time (user + system, from /proc) while the screen does not
# change: during the caution's hold, and for 10 s on the white title it reaches with Ctrl
# held. Each figure is CPU time over wall time, in percent of one core; the goal is
# under 5%.
# usage: bench/still_screen_cpu.sh [BUILD_FOLDER]   (default: build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$root/build}")
program=$build/games/vellmora/vellmora
make_sample=$build/tools/sample/make_sample
for f in "$program" "$make_sample"; do
  [ -x "$f" ] || { echo "usage: $0 [BUILD_FOLDER]   ($f is not built)" >&2; exit 2; }
done
source "$root/tests/screens/xvfb_session.sh"
xvfb_prepare "$program" "$make_sample"

# Clock ticks of CPU time the process has used so far (fields 14 and 15 of its stat).
cpu_ticks() {
  local stat
  stat=$(cat "/proc/$game_pid/stat")
  stat=${stat##*) }  # past the name, which may hold spaces
  set -- $stat
  echo $(( ${12} + ${13} ))
}

# Percent of one core the program used over the next $1 seconds.
measure() {
  local seconds=$1 t0 t1 c0 c1
  c0=$(cpu_ticks); t0=$(date +%s%N)
  sleep "$seconds"
  c1=$(cpu_ticks); t1=$(date +%s%N)
  xvfb_game_alive
  awk -v c=$((c1 - c0)) -v hz="$(getconf CLK_TCK)" -v ns=$((t1 - t0)) \
    'BEGIN { printf "%.1f", 100 * (c / hz) / (ns / 1e9) }'
}

xvfb_start
xvfb_start_game "$program" "$xvfb_work/game" "Vellmora Zeq"

# The caution has faded in 2 s after the window opened and holds until 10 s.
sleep 2.5
caution=$(measure 7)

# Ctrl held passes the rest of the notices; the title mode then shows white.
xvfb_focus
xdotool keydown ctrl
sleep 2
xdotool keyup ctrl
sleep 1
xvfb_shot "$xvfb_work/title.png"
shown=$(xvfb_pixel "$xvfb_work/title.png" 400 300)
[ "$shown" = "FFFFFF" ] || echo "note: the window shows $shown, not the white title"
title=$(measure 10)

echo "still screen, CPU time over wall time, in % of one core (goal: under 5)"
echo "  caution hold (7 s): $caution"
echo "  white title (10 s): $title"
