#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz preset, clang) and runs all of them at once for SECONDS
# each, every one with its seed corpus and the save-file dictionary. Prints per target how many
# inputs ran and what it found (crash-*, leak-*, timeout-*, oom-* files, with the broken rule
# or the sanitizer's summary); exits 1 when anything was found.
#
#   scripts/fuzz.sh 60
#   scripts/fuzz.sh --build-only    compiles the targets and runs nothing (the test suite does this)
#
# Each target works in build/fuzz/runs/<target>/: the corpus it grows there is kept for the
# next run, the findings of earlier runs are cleared. A finding worth keeping goes, under a
# short name, to fuzz/findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=false
seconds=0
if [ $# -eq 1 ] && [ "$1" = "--build-only" ]; then
  build_only=true
elif [ $# -ne 1 ] || ! [[ $1 =~ ^[0-9]+$ ]] || [ "$1" -eq 0 ]; then
  echo "usage: scripts/fuzz.sh SECONDS   (seconds of fuzzing per target, run in parallel)" >&2
  echo "       scripts/fuzz.sh --build-only   (compile the targets, run nothing)" >&2
  exit 2
else
  seconds=$1
fi
targets=(save_reader settings_reader load_path round_trip game_scene)

# Longest input per target: a few whole save files (load_path holds a folder of them).
max_len_of() {
  case "$1" in
    load_path) echo 32768 ;;
    *) echo 16384 ;;
  esac
}

# Seed folders per target: its own, and for the round trip also the readers' texts.
seeds_of() {
  case "$1" in
    round_trip) echo "fuzz/corpus/round_trip fuzz/corpus/save_reader fuzz/corpus/settings_reader" ;;
    game_scene) echo "fuzz/corpus/game_scene" ;;
    *) echo "fuzz/corpus/$1" ;;
  esac
}

# setup.sh installs clang and its runtime libraries (libFuzzer), which the normal build does not need.
./scripts/setup.sh </dev/null

jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then
  jobs=8
fi
cmake --preset fuzz >/dev/null </dev/null
cmake --build --preset fuzz -j "$jobs" </dev/null
if [ "$build_only" = true ]; then
  exit 0
fi

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

echo "Fuzzing ${#targets[@]} targets for $seconds s each, in parallel"
pids=()
for target in "${targets[@]}"; do
  work="build/fuzz/runs/$target"
  mkdir -p "$work/corpus"
  rm -f "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* "$work"/slow-unit-*
  # shellcheck disable=SC2046
  "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=10 -max_len="$(max_len_of "$target")" \
    -print_final_stats=1 -dict=fuzz/save.dict -artifact_prefix="$work/" "$work/corpus" $(seeds_of "$target") \
    >"$work/log" 2>&1 </dev/null &
  pids+=($!)
done

status=0
total_findings=0
printf '\n%-16s %12s %10s  %s\n' target executions findings "status"
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  work="build/fuzz/runs/$target"
  exit_code=0
  wait "${pids[$i]}" || exit_code=$?
  executions=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work/log" | tail -n 1 | grep -o '[0-9]*$' || true)
  if [ -z "$executions" ]; then
    executions=$(grep -o 'Done [0-9]* runs' "$work/log" | tail -n 1 | grep -o '[0-9]\+' || true)
  fi
  findings=()
  for file in "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-*; do
    if [ -e "$file" ]; then
      findings+=("$file")
    fi
  done
  note="ok"
  if [ ${#findings[@]} -gt 0 ]; then
    note="FOUND"
    status=1
  elif [ "$exit_code" -ne 0 ]; then
    note="failed (exit $exit_code), see $work/log"
    status=1
  fi
  total_findings=$((total_findings + ${#findings[@]}))
  printf '%-16s %12s %10s  %s\n' "$target" "${executions:-?}" "${#findings[@]}" "$note"
  for file in "${findings[@]}"; do
    echo "    $file"
    # What broke: the target's own rule, or the sanitizer's first report.
    grep -m 3 -E 'Broken rule:|runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|SUMMARY:' "$work/log" |
      sed 's/^/      /' || true
  done
done
echo
if [ "$status" -ne 0 ]; then
  echo "Fuzzing found $total_findings problem(s); the logs are in build/fuzz/runs/<target>/log."
else
  echo "Fuzzing found nothing."
fi
exit "$status"
