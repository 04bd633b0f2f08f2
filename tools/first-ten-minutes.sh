#!/usr/bin/env bash
# Pictures of a new game's first ten minutes as a player meets them, at 540 x 960: the welcome,
# the first hints, the coins swept up, Damage bought, the first boss wave, and a picture every
# half minute between. The player is an input script (written out below and kept beside the
# pictures), so the pictures can be made again: the same game, seed and script give the same run.
#
#   tools/first-ten-minutes.sh [GAME] [OUT_FOLDER]   (defaults: build/release/redoubt, docs/first-ten-minutes)
set -euo pipefail

game=${1:-build/release/redoubt}
out=${2:-docs/first-ten-minutes}
if [ ! -x "$game" ]; then
  echo "tools/first-ten-minutes.sh: no game at $game (build it first: cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

script="$out/first-ten-minutes.txt"
{
  echo "# A new game's first ten minutes (positions are fractions of the window from the top left)."
  echo "1.0 screenshot 000-welcome.png"
  echo "2.0 tap 0.5 0.754"
  echo "4.0 screenshot 004-battle.png"
  t=5
  while [ "$t" -lt 600 ]; do
    # Sweep the field for loot every few seconds, a row at a time (drag to pick up is on).
    row=$(( (t / 4) % 5 ))
    y=$(awk -v r="$row" 'BEGIN { printf "%.2f", 0.36 + r * 0.09 }')
    [ "$t" -ne 45 ] && echo "$t.0 drag 0.05 $y 0.95 $y 0.6"
    case "$t" in
      21) echo "21.0 screenshot 021-first-coins.png" ;;
      45) echo "45.0 tap 0.5 0.96"
          echo "46.5 screenshot 046-upgrades.png"
          echo "47.0 tap 0.83 0.58"
          echo "48.0 screenshot 048-damage-bought.png"
          echo "48.5 key Escape" ;;
      57) echo "58.0 tap 0.755 0.036"
          echo "58.8 screenshot 058-bonus.png"
          echo "59.2 key Escape"
          echo "59.6 tap 0.913 0.036"
          echo "60.4 screenshot 060-options.png"
          echo "60.8 key Escape" ;;
    esac
    # Every half minute, and every eight seconds around the first boss wave (wave 5).
    if [ $(( t % 30 )) -eq 29 ] || { [ "$t" -ge 180 ] && [ "$t" -le 300 ] && [ $(( t % 8 )) -eq 5 ]; }; then
      printf '%d.5 screenshot %03d.png\n' "$t" "$t"
    fi
    t=$(( t + 4 ))
  done
  echo "600.0 screenshot 600-ten-minutes.png"
  echo "600.5 quit"
} > "$script"

if ! SDL_VIDEODRIVER=offscreen "$game" --input "$script" --seed 1 --data-dir "$work/data" > "$work/run.log" 2>&1; then
  cat "$work/run.log" >&2
  exit 1
fi
echo "tools/first-ten-minutes.sh: wrote the pictures and their input script to $out"
