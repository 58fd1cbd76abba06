# Shared by the real-window checks and the still-screen benchmark (sourced, not run):
# a virtual X display, one program started in a game folder on it, its window, and
# pictures of that window.
#
#   xvfb_prepare PROG MAKE_SAMPLE    checks the tools (77, skipped, when one is missing)
#                                 and makes the first program's sample game in
#                                 $xvfb_work/game; sets program (an absolute path)
#   xvfb_start                    starts Xvfb on a free display and exports DISPLAY
#   xvfb_own_namespace            how to run a program apart from every other copy
#   xvfb_start_game PROG DIR TITLE   starts PROG in DIR, waits for its window
#   xvfb_focus                    gives the window the keyboard
#   xvfb_shot FILE                the window's picture as PNG
#   xvfb_pixel FILE X Y           RRGGBB of one pixel of a picture
#
# Set by these: xvfb_work (a temporary folder, removed at exit), game_pid, window.

xvfb_work=$(mktemp -d)
xvfb_pid=""
game_pid=""
window=""
xvfb_extra_pids=()

xvfb_cleanup() {
  local pid
  for pid in "$game_pid" "${xvfb_extra_pids[@]}" "$xvfb_pid"; do
    [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  done
  wait 2>/dev/null || true
  rm -rf "$xvfb_work"
}
trap xvfb_cleanup EXIT

xvfb_prepare() {
  local tool
  for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
  done
  program=$(realpath "$1")
  "$2" vellmora "$xvfb_work/game"
}

xvfb_start() {
  # Xvfb takes the first free display number itself and tells it, so checks started at
  # the same moment never share a display (and find each other's windows).
  local display=""
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$xvfb_work/display" >"$xvfb_work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    display=$(head -1 "$xvfb_work/display" 2>/dev/null || true)
    [ -n "$display" ] && break
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$display" ] || { echo "Xvfb did not start"; cat "$xvfb_work/xvfb.log"; exit 1; }
  display=":$display"
  for _ in $(seq 1 50); do
    DISPLAY=$display xdotool getmouselocation >/dev/null 2>&1 && break
    sleep 0.1
  done
  export DISPLAY=$display
}

# The single-instance name lives in the network namespace, so a program started in a
# namespace of its own neither meets nor blocks any other copy on the machine. Prints
# the command prefix that does it, or nothing (and returns 1) where no namespace can
# be made; the reason is left in xvfb_namespace_error.
xvfb_namespace_error=""
xvfb_own_namespace() {
  local prefix
  for prefix in "unshare --net" "unshare --user --map-current-user --net"; do
    if xvfb_namespace_error=$($prefix true 2>&1); then
      echo "$prefix"
      return 0
    fi
  done
  return 1
}

# True while some program of this user holds the single-instance name (in this
# namespace).
xvfb_instance_held() {
  grep -q "@ostrel-instance-$(id -u)-Ostrel\$" /proc/net/unix 2>/dev/null
}

# Starts the program in its own namespace where that can be made; else, when another
# copy holds the name, the check cannot run and is skipped (77) with the reason.
xvfb_start_game() {
  local program=$1 folder=$2 title=$3 prefix
  if ! prefix=$(xvfb_own_namespace); then
    if xvfb_instance_held; then
      echo "skipped: another copy of the programs runs for this user, and no network namespace" \
           "of its own can be made here (${xvfb_namespace_error:-unshare failed})"
      exit 77
    fi
    prefix=""
  fi
  # No sound card in the virtual display: the dummy output keeps the sound device working.
  # shellcheck disable=SC2086
  (cd "$folder" && SDL_AUDIODRIVER=dummy exec $prefix "$program" >"$xvfb_work/game.log" 2>&1) &
  game_pid=$!
  # Up to 30 s: a sanitizer build on a loaded machine starts slowly.
  window=""
  for _ in $(seq 1 300); do
    window=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && return 0
    if ! kill -0 "$game_pid" 2>/dev/null; then
      echo "the program ended before its window appeared"; cat "$xvfb_work/game.log"; exit 1
    fi
    sleep 0.1
  done
  echo "the window never appeared"; cat "$xvfb_work/game.log"; exit 1
}

xvfb_game_alive() {
  kill -0 "$game_pid" 2>/dev/null || { echo "the program ended"; cat "$xvfb_work/game.log"; exit 1; }
}

# There is no window manager to give the window the keyboard.
xvfb_focus() {
  for _ in $(seq 1 50); do
    xdotool windowfocus --sync "$window" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "the window never took the keyboard"; exit 1
}

xvfb_shot() {
  import -window "$window" "$1" 2>/dev/null
}

xvfb_pixel() {
  convert "$1" -format "%[hex:p{$2,$3}]" info: | cut -c1-6
}
