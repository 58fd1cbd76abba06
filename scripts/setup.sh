#!/usr/bin/env bash
# Shared set-up for play.sh and test.sh: installs the Debian packages the build,
# the tests and the real window need, when they are missing.
set -euo pipefail

# What building and playing the programs needs.
OSTREL_PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libfreetype-dev libfontconfig-dev
  libvorbis-dev libogg-dev libspeexdsp-dev
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
)
# And what the tests, benchmarks and fuzz targets need besides.
OSTREL_TEST_PACKAGES=(
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libbz2-dev
  clang libclang-rt-14-dev
  xvfb x11-apps xdotool imagemagick
)

# ostrel_install_missing [play]: every package, or with "play" only those for playing.
ostrel_install_missing() {
  local wanted=("${OSTREL_PACKAGES[@]}")
  [ "${1:-}" = play ] || wanted+=("${OSTREL_TEST_PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  if [ "$(id -u)" -eq 0 ]; then
    echo "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  else
    echo "missing packages; run:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    return 1
  fi
}

# Configures and builds one build folder: ostrel_build DIR [cmake options...]
ostrel_build() {
  local dir=$1; shift
  cmake -S "$OSTREL_ROOT" -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" --parallel "$(nproc)"
}
