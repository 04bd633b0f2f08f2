#!/usr/bin/env bash
# Runs every test program of a build once more as one process per shuffle seed, its tests in a
# shuffled order: ctest gives each test a process of its own, so a test that leans on what an
# earlier one left behind (or fails after it) only shows here. The seeds are fixed, so a failure
# repeats with the command printed beside it.
#
# Usage: scripts/test-shuffled.sh [BUILD_DIR]   (default build/debug)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build/debug}
seeds=(1 2 3 4)
mkdir -p "$build/test-scratch"
scratch="$(cd "$build/test-scratch" && pwd)/"
logs="$build/test-shuffled"
rm -rf "$logs"
mkdir -p "$logs"

programs=("$build"/tests/*_tests)
if [ ! -x "${programs[0]}" ]; then
  echo "test-shuffled: no test programs under $build/tests" >&2
  exit 1
fi

run_one() {
  local program=$1 seed=$2 scratch=$3 logs=$4
  local log="$logs/$(basename "$program")-seed$seed.log"
  if TEST_TMPDIR=$scratch "$program" --gtest_shuffle --gtest_random_seed="$seed" --gtest_brief=1 >"$log" 2>&1; then
    echo "passed: $(basename "$program") shuffled with seed $seed"
  else
    echo "FAILED: $program --gtest_shuffle --gtest_random_seed=$seed (log: $log)"
    grep -E '^\[  FAILED  \]' "$log" | sort -u | head -20 || true
    return 1
  fi
}
export -f run_one

# In name order, which starts the slowest program (app_tests) first, so the runs end together.
jobs=$(nproc)
for program in "${programs[@]}"; do
  for seed in "${seeds[@]}"; do echo "$program $seed"; done
done | xargs -P "$jobs" -n 2 bash -c 'run_one "$0" "$1" "'"$scratch"'" "'"$logs"'"'
echo "test-shuffled: every program passed in ${#seeds[@]} shuffled orders"
