#!/usr/bin/env bash
# Pictures of three screens worth checking by eye after a change to the windows or the lists:
# the shop's cards, a boss wave with the damage and money readout, and the prestige window's
# advertisement watched to its end (the window closes and the doubled medals are paid), and every
# support unit at work.
# A scripted player plays 1,290 game seconds headless; the window game then goes on from that
# save on SDL's offscreen driver, played by input scripts, and a copy of the save set at wave 500
# with one health point falls within seconds for the prestige window.
#
#   tools/window-checks.sh [GAME] [OUT_FOLDER]   (defaults: build/release/redoubt, docs/screenshots)
set -euo pipefail

game=${1:-build/release/redoubt}
out=${2:-docs/screenshots}
if [ ! -x "$game" ]; then
  echo "tools/window-checks.sh: no game at $game (build it first: cmake --preset release && cmake --build --preset release)" >&2
  exit 1
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$game" --headless --seconds 1290 --seed 1 --autoplay --data-dir "$work/played" > "$work/headless.log" 2>&1
cp -r "$work/played" "$work/fall"

# The shop's cards, then the field until the wave's boss has come (it is announced in the log).
{
  echo "0.5 tap 0.5 0.96"
  echo "2 tap 0.365 0.453"
  echo "3.5 screenshot $out/shop-cards.png"
  echo "4 tap 0.5 0.96"
  echo "205 screenshot $out/boss-wave.png"
} > "$work/field.txt"
SDL_VIDEODRIVER=offscreen "$game" --input "$work/field.txt" --seed 1 --autoplay --data-dir "$work/played" \
  > "$work/field.log" 2>&1

# The fall: wave 500, one health point, no shield; the newest copy is the edited save file.
python3 - "$work/fall/saveData.txt" <<'PY'
import json, sys
path = sys.argv[1]
record = json.load(open(path))
record["wave"] = record["maxWave"] = 500
record["maxWaveAtThePrestigeStart"] = record["startingWave"] = record["startingWaveAtThePrestigeStart"] = 1
record["redoubt"]["health"], record["redoubt"]["shield"] = 1, 0
json.dump(record, open(path, "w"), indent=2)
PY
rm -f "$work/fall/autoSaveData.txt" "$work/fall/"*Backup*.txt
{
  echo "14 screenshot $out/prestige-window.png"
  echo "14.5 tap 0.5 0.663"
  echo "15.5 screenshot $out/prestige-advertisement.png"
  echo "20 screenshot $out/prestige-after-advertisement.png"
} > "$work/fall.txt"
SDL_VIDEODRIVER=offscreen "$game" --input "$work/fall.txt" --seed 1 --data-dir "$work/fall" > "$work/fall.log" 2>&1

# Every support unit the shop sells, as many as it allows, at work 25 seconds after the start.
cp -r "$work/played" "$work/units"
python3 - "$work/units/saveData.txt" <<'PY'
import json, sys
path = sys.argv[1]
record = json.load(open(path))
limits = {"dronePurchase": 10, "bomberPurchase": 3, "tankPurchase": 3, "harvesterPurchase": 2}
for purchase in record["purchases"]:
    purchase["numberPurchased"] = limits.get(purchase["name"], purchase["numberPurchased"])
json.dump(record, open(path, "w"), indent=2)
PY
rm -f "$work/units/autoSaveData.txt" "$work/units/"*Backup*.txt
"$game" --screenshot "$out/units.png" --seconds 25 --seed 1 --autoplay --data-dir "$work/units" > "$work/units.log" 2>&1
grep -h "Message: Boss incoming\|Message: Prestige medal reward" "$work/field.log" "$work/fall.log" || true
echo "tools/window-checks.sh: wrote shop-cards, boss-wave, prestige-window, prestige-advertisement, prestige-after-advertisement and units .png in $out"
