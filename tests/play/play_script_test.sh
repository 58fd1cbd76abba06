#!/usr/bin/env bash
# ./play.sh checks what it is given before it builds anything, and keeps its sample game
# as new as the maker that makes it.
# usage: play_script_test.sh <source folder> <make_sample>
set -euo pipefail
root=$1
make_sample=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Wrong arguments: a usage line (or the folder named) and status 2, before any build;
# none of these may take long.
mkdir "$work/empty" "$work/first"
mkdir "$work/first/System"
while IFS='|' read -r args status words; do
  set +e
  out=$(cd "$work" && eval timeout 20 "$root/play.sh" $args 2>&1)
  got=$?
  set -e
  [ "$got" = "$status" ] || fail "play.sh $args: status $got, not $status: $out"
  grep -qF -- "$words" <<<"$out" || fail "play.sh $args says no '$words': $out"
done <<'CASES'
--help|0|usage: ./play.sh [vellmora|orvandel] [GAME_FOLDER]
-h|0|usage: ./play.sh
foo|2|'foo' is neither vellmora, orvandel nor a folder
foo|2|usage: ./play.sh
vellmora foo|2|'foo' is neither
vellmora first second|2|too many arguments
vellmora ''|2|usage: ./play.sh
empty|2|empty holds no game data of vellmora
orvandel first|2|first holds no game data of orvandel (none of system2, script2
CASES

# What counts as game data: one of the program's data folders or archives, any case,
# also through a link.
source "$root/scripts/sample.sh"
"$make_sample" vellmora "$work/v"
"$make_sample" orvandel "$work/o"
mkdir "$work/linked" "$work/disk2" "$work/disk2/voice"
ln -s "$work/disk2/voice" "$work/linked/voice"
mkdir "$work/filenotfolder" && touch "$work/filenotfolder/se"
mkdir "$work/archive" && touch "$work/archive/SCRIPT2.DAT"
while read -r game folder want; do
  got=no
  ostrel_has_game_data "$game" "$work/$folder" && got=yes
  [ "$got" = "$want" ] || fail "game data of $game in $folder: $got, not $want"
done <<'CASES'
vellmora v yes
orvandel v no
orvandel o yes
vellmora first yes
vellmora empty no
vellmora linked yes
vellmora filenotfolder no
orvandel archive yes
vellmora archive no
CASES

# The sample: made once, kept while its maker is unchanged, made anew (keeping the
# player's saves) when the maker changed, and left alone by a maker that fails.
write_maker() {
  printf '#!/bin/sh\nmkdir -p "$2/system" && echo "%s $1" >"$2/system/made"\n%s\n' "$1" "${2:-}" >"$work/maker"
  chmod +x "$work/maker"
}
sample="$work/play/sample/vellmora"
write_maker one
ostrel_fresh_sample "$work/maker" vellmora "$sample" >/dev/null
[ "$(cat "$sample/system/made")" = "one vellmora" ] || fail "the first sample is not the maker's"
mkdir "$sample/save" && echo settings >"$sample/save/Config.dat"
touch -d '-1 hour' "$sample/.made-by-make_sample"  # played for an hour since
touch -d '-2 hours' "$work/maker"
out=$(ostrel_fresh_sample "$work/maker" vellmora "$sample")
[ -z "$out" ] || fail "an unchanged maker made the sample again: $out"
write_maker two
out=$(ostrel_fresh_sample "$work/maker" vellmora "$sample")
grep -q "anew" <<<"$out" || fail "a changed maker is not said: $out"
[ "$(cat "$sample/system/made")" = "two vellmora" ] || fail "the changed maker's sample is not played"
[ "$(cat "$sample/save/Config.dat" 2>/dev/null)" = settings ] || fail "the player's save folder was lost"
touch -d '-1 hour' "$sample/.made-by-make_sample"
write_maker three "exit 1"
if ostrel_fresh_sample "$work/maker" vellmora "$sample" >/dev/null 2>&1; then fail "a failed maker was not reported"; fi
[ "$(cat "$sample/system/made")" = "two vellmora" ] || fail "a failed maker changed the sample"
[ ! -e "$sample.part" ] || fail "a failed maker left its half-made sample"

[ "$failures" = 0 ] || exit 1
echo "play.sh checks its arguments and keeps its sample fresh"
