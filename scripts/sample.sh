#!/usr/bin/env bash
# The sample game that play.sh plays (sourced, not run).

# ostrel_fresh_sample MAKE_SAMPLE GAME FOLDER: makes the sample game of GAME in FOLDER
# when there is none, or when the maker is newer than the one there (so a rebuilt
# generator is never met by a stale sample). The player's save folder is kept.
# Prints what it does; fails when the maker fails, leaving the old sample as it was.
ostrel_fresh_sample() {
  local maker=$1 game=$2 folder=$3
  local stamp="$folder/.made-by-make_sample"
  # A run that stopped between the two renames below left the old sample aside.
  if [ ! -d "$folder" ] && [ -d "$folder.old" ]; then mv "$folder.old" "$folder"; fi
  if [ -f "$stamp" ] && [ ! "$maker" -nt "$stamp" ]; then return 0; fi
  if [ -d "$folder" ]; then
    echo "play.sh: the sample-game maker changed; making the sample game anew in $folder"
  else
    echo "play.sh: making the sample game in $folder"
  fi
  # Made aside and moved in whole, so a failed run leaves nothing half made.
  rm -rf "$folder.part"
  mkdir -p "$folder.part"
  if ! "$maker" "$game" "$folder.part"; then
    rm -rf "$folder.part"
    return 1
  fi
  touch "$folder.part/.made-by-make_sample"
  if [ -d "$folder/save" ]; then cp -a "$folder/save" "$folder.part/save"; fi
  rm -rf "$folder.old"
  if [ -d "$folder" ]; then mv "$folder" "$folder.old"; fi
  mv "$folder.part" "$folder"
  rm -rf "$folder.old"
}

# ostrel_has_game_data GAME FOLDER: true when FOLDER holds one of GAME's data folders,
# loose or as its packed archive (NAME.dat), in any letter case.
ostrel_has_game_data() {
  local suffix="" name
  [ "$1" = orvandel ] && suffix=2
  for name in system script bmp chara voice bgm se; do
    if find -L "$2" -mindepth 1 -maxdepth 1 \( \( -type d -iname "$name$suffix" \) -o \
         \( -type f -iname "$name$suffix.dat" \) \) -print -quit 2>/dev/null | grep -q .; then
      return 0
    fi
  done
  return 1
}
