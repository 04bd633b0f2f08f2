#!/usr/bin/env bash
# Makes the README's pictures of the screen: a scripted player plays 1,290 game seconds headless
# (a boss wave of the first run), then the window game loads that save on SDL's offscreen driver
# and an input script opens the bottom menu and the statistics window and takes their pictures.
#
#   tools/screenshots.sh [GAME] [OUT_FOLDER]    (defaults: build/release/redoubt, docs/screenshots)
set -euo pipefail

game=${1:-build/release/redoubt}
out=${2:-docs/screenshots}
if [ ! -x "$game" ]; then
  echo "tools/screenshots.sh: no game at $game (build it first: cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" --headless --seconds 1290 --seed 1 --autoplay --data-dir "$work/data" > "$work/headless.log" 2>&1
cat > "$work/screen.txt" <<'SCRIPT'
# zoom out a little, then open the bottom menu during the boss wave
0.5 wheel 0.5 0.45 -2.5
6.0 tap 0.5 0.96
8.0 screenshot bottom-menu.png
8.5 key Escape
9.5 tap 0.60 0.036
11.0 screenshot statistics.png
SCRIPT
SDL_VIDEODRIVER=offscreen "$game" --input "$work/screen.txt" --seed 1 --data-dir "$work/data" > "$work/window.log" 2>&1
cp "$work/bottom-menu.png" "$work/statistics.png" "$out/"
echo "tools/screenshots.sh: wrote $out/bottom-menu.png and $out/statistics.png"
