#!/usr/bin/env bash
# Balance runs: the headless game played by the scripted player for every seed and strategy, one
# process each, in parallel over the machine's cores (xargs -P), each in a data folder of its own
# under a temporary folder. Each run's report and runs file (--report) are kept in OUT/runs/;
# OUT/balance.md is the table (per run: first fall, record wave of each run, medals, money per
# minute) and OUT/balance.svg the record wave over game time per strategy, with the spread
# over the seeds (tools/balance_plot.py).
#
#   tools/balance.sh [--out DIR] [--jobs N] SEEDS HOURS [STRATEGY...]
#
#   SEEDS     how many seeds (4: seeds 1 to 4), or a comma list of seeds (3,7,11)
#   HOURS     game hours each run plays (a fraction is fine: 0.5)
#   STRATEGY  names the game's --autoplay takes (see redoubt --help); cheapest when none is given
#   --out     the output folder (build/balance)
#   --jobs    processes at once (every core)
#
# The game is build/release/redoubt, built first when it is missing. Every run's clock starts at
# the same moment (START, "01/01/2027 12:00:00+00:00" unless the environment names another), so
# a table made today and one made next month are the same table.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  sed -n '9,16p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

out=build/balance
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case $1 in
    --out) [ $# -ge 2 ] || usage; out=$2; shift 2 ;;
    --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    --help|-h) usage ;;
    --*) echo "tools/balance.sh: unknown option $1" >&2; usage ;;
    *) break ;;
  esac
done
[ $# -ge 2 ] || usage
seeds_given=$1
hours=$2
shift 2
strategies=("$@")
[ ${#strategies[@]} -gt 0 ] || strategies=(cheapest)

if [[ $seeds_given =~ ^[0-9]+$ ]]; then
  [ "$seeds_given" -ge 1 ] || { echo "tools/balance.sh: SEEDS must be at least 1" >&2; exit 2; }
  seeds=$(seq 1 "$seeds_given")
elif [[ $seeds_given =~ ^[0-9]+(,[0-9]+)*$ ]]; then
  seeds=$(tr ',' ' ' <<<"$seeds_given")
else
  echo "tools/balance.sh: SEEDS is a count or a comma list of seeds, not \"$seeds_given\"" >&2
  exit 2
fi
if ! [[ $hours =~ ^[0-9]*\.?[0-9]+$ ]]; then
  echo "tools/balance.sh: HOURS is a number of game hours, not \"$hours\"" >&2
  exit 2
fi
[[ $jobs =~ ^[1-9][0-9]*$ ]] || { echo "tools/balance.sh: --jobs needs a whole number above 0" >&2; exit 2; }
for strategy in "${strategies[@]}"; do
  # The name becomes part of a file name.
  [[ $strategy =~ ^[A-Za-z0-9_-]+$ ]] || { echo "tools/balance.sh: a strategy is a plain name, not \"$strategy\"" >&2; exit 2; }
done
seconds=$(awk -v h="$hours" 'BEGIN { printf "%.0f", h * 3600 }')

game=build/release/redoubt
if [ ! -x "$game" ]; then
  echo "tools/balance.sh: building $game" >&2
  cmake --preset release >/dev/null
  cmake --build --preset release -j "$jobs" --target redoubt
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# A name the game does not know stops here, before any run starts.
for strategy in "${strategies[@]}"; do
  if ! "$game" --headless --seconds 0 --autoplay "$strategy" --data-dir "$scratch/check" >"$scratch/check.log" 2>&1; then
    grep -m 1 '^redoubt:' "$scratch/check.log" >&2 || cat "$scratch/check.log" >&2
    exit 2
  fi
done

runs=$out/runs
mkdir -p "$runs"
# Results of an earlier call would mix into this table.
rm -f "$runs"/*.csv "$runs"/*.log

run_one() {
  local strategy=$1 seed=$2
  local name=$strategy-seed$seed
  if "$GAME" --headless --seconds "$SECONDS_EACH" --seed "$seed" --autoplay "$strategy" --start-time "$START" \
      --report "$RUNS/$name.csv" --data-dir "$SCRATCH/$name" >"$SCRATCH/$name.log" 2>&1; then
    echo "done: $name" >&2
  else
    # The end of the log says why.
    tail -n 20 "$SCRATCH/$name.log" >"$RUNS/$name.log"
    echo "FAILED: $name (the end of its log is in $RUNS/$name.log)" >&2
    return 1
  fi
}
export -f run_one
export GAME=$game SECONDS_EACH=$seconds RUNS=$runs SCRATCH=$scratch START=${START:-01/01/2027 12:00:00+00:00}

count=$(( ${#strategies[@]} * $(wc -w <<<"$seeds") ))
echo "tools/balance.sh: $count runs of $hours game hours, $jobs at a time" >&2
status=0
for strategy in "${strategies[@]}"; do
  for seed in $seeds; do echo "$strategy $seed"; done
done | xargs -P "$jobs" -L 1 bash -c 'run_one "$@"' _ || status=$?

python3 tools/balance_plot.py --runs "$runs" --hours "$hours" --table "$out/balance.md" --plot "$out/balance.svg"
echo "tools/balance.sh: the table is $out/balance.md, the plot $out/balance.svg" >&2
if [ "$status" -ne 0 ]; then
  echo "tools/balance.sh: some runs failed; the table holds the others" >&2
  exit 1
fi
