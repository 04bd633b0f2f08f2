#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments and checks that no start afterwards loses the
# game or finds a damaged file.
#
#   scripts/crashtest.sh N [TRIAL]   (N kill cycles; CRASHTEST_SEED=S repeats a sequence)
#
# TRIAL is "plain" (the default), "prestige" or "offline". The last two first turn the game into
# one whose reward window stays open through every cycle (nobody collects it): "prestige" sets the
# Redoubt at wave 500 with 1 health point, so it falls within seconds and the prestige window
# holds its medals; "offline" puts the last time played three hours back at wave 1 (waves held
# there, so the Redoubt never falls), so the offline window holds its estimate. Every save on the
# disk after a kill, and the one the restart writes, must then hold the reward exactly once: the
# prestige trial counts a fallen save whose medals owned plus medals pending are not the fall's
# medals (lost, or paid twice), and a restart that went back to before the fall; the offline trial
# counts a save whose pending estimate is missing or differs from the first one.
#
# Builds the release game, then in a temporary data folder: one short run makes a game; each
# cycle starts a run and kills it with SIGKILL. Most cycles kill a long run (autosaves every
# 60 game seconds and a pause, which saves the game and the settings, every few game seconds);
# every third kills a short run, at a random moment or inside its quit save or settings write.
# After each kill a short run starts on the same folder. A start that lost the game (the log
# says "Save file not found" or "starting a new game" on a folder that held a game, or the
# restarted game's wave, highest wave or active time played is below what the saves on the disk
# held after the kill) or that reports damage ("damaged" in the log) is counted, as is a
# settings file that is missing or unreadable after a kill. Exits 1 when anything was counted.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 1 ] || [ $# -gt 2 ] || ! [[ $1 =~ ^[0-9]+$ ]] || [ "$1" -eq 0 ] ||
   ! [[ ${2:-plain} =~ ^(plain|prestige|offline)$ ]]; then
  echo "usage: scripts/crashtest.sh N [plain|prestige|offline]   (number of kills, trial)" >&2
  exit 2
fi
cycles=$1
trial=${2:-plain}
seed=${CRASHTEST_SEED:-$(( $(date +%s) % 32768 ))}
RANDOM=$seed

if ! command -v python3 >/dev/null; then
  echo "crashtest.sh needs python3 to read the save files" >&2
  exit 2
fi

./scripts/setup.sh </dev/null
jobs=$(nproc)
if [ "$jobs" -gt 8 ]; then
  jobs=8
fi
cmake --preset release >/dev/null </dev/null
cmake --build --preset release -j "$jobs" --target redoubt </dev/null >/dev/null
game=build/release/redoubt

data=$(mktemp -d "${TMPDIR:-/tmp}/redoubt-crashtest.XXXXXX")
logs="$data.logs"
mkdir -p "$logs"

# Prints "wave maxWave timePlayedActive" of the best valid save on the disk (the highest of each
# over the save files and their backups), or nothing when there is none.
progress_on_disk() {
  python3 - "$data" "$@" <<'EOF'
import json, pathlib, sys
folder = pathlib.Path(sys.argv[1])
names = sys.argv[2:] or ["saveData.txt", "autoSaveData.txt", "saveDataBackup.txt", "autoSaveDataBackup.txt"]
best = None
for name in names:
    try:
        record = json.loads((folder / name).read_text())
    except (OSError, ValueError):
        continue
    if not isinstance(record, dict) or not record.get("version"):
        continue
    played = 0.0
    for stat in ((record.get("statistics") or {}).get("doubleStats") or []):
        if isinstance(stat, dict) and stat.get("key") == "Time Played Active":
            played = float(stat.get("value") or 0.0)
    values = (int(record.get("wave") or 0), int(record.get("maxWave") or 0), played)
    best = values if best is None else tuple(max(a, b) for a, b in zip(best, values))
if best is not None:
    print(best[0], best[1], repr(best[2]))
EOF
}

# Runs the game (the arguments) and kills it with SIGKILL as soon as it creates or rewrites
# the file $1; exits as the game does, 137 when it was killed. Polls in a tight loop: the
# temporary file of a save lives well under a millisecond.
run_killed_when_written() {
  python3 - "$@" <<'EOF'
import os, signal, subprocess, sys, time
watch, command = sys.argv[1], sys.argv[2:]
started = time.time_ns()
game = subprocess.Popen(command, stdin=subprocess.DEVNULL, stdout=sys.stdout, stderr=sys.stderr)
while game.poll() is None:
    try:
        if os.stat(watch).st_mtime_ns >= started:
            game.send_signal(signal.SIGKILL)
            break
    except FileNotFoundError:
        pass
code = game.wait()
sys.exit(128 - code if code < 0 else code)
EOF
}

settings_readable() {
  python3 - "$data/settings.txt" <<'EOF'
import json, sys
try:
    sys.exit(0 if isinstance(json.load(open(sys.argv[1])), dict) else 1)
except (OSError, ValueError):
    sys.exit(1)
EOF
}

has_game() {
  local name
  for name in saveData.txt autoSaveData.txt saveDataBackup.txt autoSaveDataBackup.txt; do
    if [ -e "$data/$name" ]; then
      return 0
    fi
  done
  return 1
}

# Turns the game on the disk into the trial's: edits the normal save and removes the other copies.
plant_trial() {
  python3 - "$data" "$trial" <<'EOF'
import datetime, json, pathlib, sys
folder, trial = pathlib.Path(sys.argv[1]), sys.argv[2]
record = json.loads((folder / "saveData.txt").read_text())
if trial == "prestige":
    record["wave"] = record["maxWave"] = 500
    record["maxWaveAtThePrestigeStart"] = record["startingWave"] = record["startingWaveAtThePrestigeStart"] = 1
    record["redoubt"]["health"], record["redoubt"]["shield"] = 1, 0
else:
    record["wave"], record["waveAutoAdvance"] = 1, False
    away = datetime.datetime.now(datetime.timezone.utc) - datetime.timedelta(hours=3)
    record["lastPlayed"] = away.strftime("%d/%m/%Y %H:%M:%S+00:00")
for name in ["autoSaveData.txt", "saveDataBackup.txt", "autoSaveDataBackup.txt"]:
    (folder / name).unlink(missing_ok=True)
(folder / "saveData.txt").write_text(json.dumps(record, indent=2))
EOF
}

# Checks the reward the trial's window holds in the save files named (all four when none):
# prints one line per fault and "fallen" when a fallen save was among them. $expected is the
# fall's medals (prestige) or the first estimate's kills (offline).
check_rewards() {
  python3 - "$data" "$trial" "$expected" "$@" <<'EOF'
import json, pathlib, sys
folder, trial, expected = pathlib.Path(sys.argv[1]), sys.argv[2], float(sys.argv[3])
names = sys.argv[4:] or ["saveData.txt", "autoSaveData.txt", "saveDataBackup.txt", "autoSaveDataBackup.txt"]
fallen = False
for name in names:
    try:
        record = json.loads((folder / name).read_text())
    except (OSError, ValueError):
        continue
    if not isinstance(record, dict) or not record.get("version"):
        continue
    pending = record.get("pendingRewards") or {}
    if trial == "prestige":
        owned = sum(float(c.get("amount") or 0.0) for c in (record.get("currencies") or [])
                    if isinstance(c, dict) and c.get("name") == "Prestige Medals")
        total = owned + float(pending.get("prestigeReward") or 0.0)
        if int(record.get("wave") or 0) < 500:
            fallen = True
            if total != expected:
                print(f"{name}: fallen with {total:g} medals owned and pending, the fall earned {expected:g}")
        elif total != 0.0:
            print(f"{name}: {total:g} medals before the fall")
    else:
        kills = int(pending.get("offlineAttackersKilled") or 0) if pending.get("offlineRewardPending") else 0
        if kills != int(expected):
            print(f"{name}: the pending estimate holds {kills} kills, the first one {int(expected)}")
if fallen:
    print("fallen")
EOF
}

rewards_lost=0
# Counts the faults check_rewards reports for the files named ($1 says when).
count_rewards() {
  local when=$1
  shift
  local report
  report=$(check_rewards "$@" | grep -v '^fallen$' || true)
  if [ -n "$report" ]; then
    rewards_lost=$((rewards_lost + 1))
    echo "$report" | sed "s/^/  REWARD ($when): /"
  fi
}

runs=0
kills=0
lost=0
damaged=0
settings_lost=0
mid_write=0

# Checks the log of a start: a lost game (only when the folder held one; it marks the cycle
# lost) and damage reports.
cycle_lost=0
check_start() {
  local log=$1 had_game=$2 what=$3
  if [ "$had_game" = yes ] && grep -qiE 'Save file not found|starting a new game' "$log"; then
    cycle_lost=1
    echo "  LOST: $what started a new game on a folder that held one ($log)"
  fi
  if grep -qi 'damaged' "$log"; then
    damaged=$((damaged + 1))
    echo "  DAMAGE: $what: $(grep -i -m 1 'damaged' "$log")"
  fi
}

# A first short run makes the game; three more on it give how long a short run takes here
# (their median), the span of the random kill moments of short runs.
if ! "$game" --headless --seconds 2 --seed "$seed" --data-dir "$data" >"$logs/first.log" 2>&1 </dev/null; then
  echo "The first run failed; its log is $logs/first.log" >&2
  exit 1
fi
runs=$((runs + 1))
timings=()
for ((i = 1; i <= 3; i++)); do
  start_ns=$(date +%s%N)
  "$game" --headless --seconds 2 --seed "$seed" --data-dir "$data" >"$logs/timing$i.log" 2>&1 </dev/null
  timings+=($(( ($(date +%s%N) - start_ns) / 1000 )))
  runs=$((runs + 1))
  check_start "$logs/timing$i.log" yes "timing run $i"
  lost=$((lost + cycle_lost))
  cycle_lost=0
done
short_us=$(printf '%s\n' "${timings[@]}" | sort -n | sed -n 2p)

# The trial's window opens in a first run long enough for the fall; what it holds is expected
# of every save from then on.
expected=0
if [ "$trial" != plain ]; then
  plant_trial
  "$game" --headless --seconds 30 --seed "$seed" --data-dir "$data" >"$logs/trial.log" 2>&1 </dev/null
  runs=$((runs + 1))
  if [ "$trial" = prestige ]; then
    expected=$(python3 -c "import struct; e = struct.unpack('f', struct.pack('f', 2.2))[0]; print(int(500 ** e / 100 * 1.25))")
    if ! check_rewards saveData.txt | grep -q '^fallen$'; then
      echo "The Redoubt did not fall in the trial's first run; its log is $logs/trial.log" >&2
      exit 1
    fi
  else
    expected=$(python3 -c "import json, sys; print((json.load(open(sys.argv[1])).get('pendingRewards') or {}).get('offlineAttackersKilled') or 0)" "$data/saveData.txt")
    if [ "$expected" -le 0 ]; then
      echo "The trial's first run made no offline estimate; its log is $logs/trial.log" >&2
      exit 1
    fi
  fi
  count_rewards "the trial's first run" saveData.txt
fi

# Pauses every 5 game seconds over the stretch the long runs live through.
lifecycle=""
for ((t = 5; t <= 10000; t += 5)); do
  lifecycle+="${lifecycle:+,}$t:pause,$t.5:resume"
done

echo "Crash test ($trial): $cycles kills, seed $seed, data folder $data (a short run takes $((short_us / 1000)) ms)"
if [ "$trial" = prestige ]; then echo "The prestige window holds $expected medals."; fi
if [ "$trial" = offline ]; then echo "The offline window holds an estimate of $expected kills."; fi
for ((cycle = 1; cycle <= cycles; cycle++)); do
  had_game=no
  if has_game; then had_game=yes; fi
  had_settings=no
  if [ -e "$data/settings.txt" ]; then had_settings=yes; fi
  log="$logs/cycle$cycle.log"
  # Every third cycle kills a short run: at a random moment, or, in turn, as soon as it writes
  # the temporary file of its quit save or of its settings (the save code writes "NAME.tmp"
  # and renames it over NAME), so the kill lands inside that write. Should the game write
  # differently, those runs simply finish and are not counted as kills.
  watch=""
  : >"$logs/started"
  if ((cycle % 3 == 0)); then
    case $(( (cycle / 3) % 3 )) in
      1) watch="$data/saveData.txt.tmp"; what="short run, killed in its quit save" ;;
      2) watch="$data/settings.txt.tmp"; what="short run, killed in its settings write" ;;
      *) delay_us=$(( (RANDOM * 32768 + RANDOM) % (short_us + 1) )); what="short run" ;;
    esac
    if [ -n "$watch" ]; then
      run_killed_when_written "$watch" "$game" --headless --seconds 2 --seed "$cycle" --data-dir "$data" \
        >"$log" 2>&1 </dev/null &
    else
      "$game" --headless --seconds 2 --seed "$cycle" --data-dir "$data" >"$log" 2>&1 </dev/null &
    fi
  else
    delay_us=$(( (20 + RANDOM % 1500) * 1000 ))
    what="long run"
    "$game" --headless --seconds 1000000 --seed "$cycle" --data-dir "$data" --lifecycle "$lifecycle" \
      >"$log" 2>&1 </dev/null &
  fi
  pid=$!
  runs=$((runs + 1))
  if [ -n "$watch" ]; then
    when="once it wrote $(basename "$watch")"
  else
    sleep "$(printf '%d.%06d' $((delay_us / 1000000)) $((delay_us % 1000000)))"
    when="after $((delay_us / 1000)).$(printf '%03d' $((delay_us % 1000))) ms"
    kill -KILL "$pid" 2>/dev/null || true
  fi
  rc=0
  wait "$pid" 2>/dev/null || rc=$?
  result="finished first"
  if [ "$rc" -eq 137 ]; then
    kills=$((kills + 1))
    result="killed $when"
  fi
  echo "cycle $cycle: $what: $result"
  check_start "$log" "$had_game" "cycle $cycle's $what"
  # A temporary file this run left behind means the kill came in the middle of writing a file
  # (earlier kills may have left older ones).
  written=$(find "$data" -maxdepth 1 -name '*.tmp' -newer "$logs/started" -printf '%f ')
  if [ "$rc" -eq 137 ] && [ -n "$written" ]; then
    mid_write=$((mid_write + 1))
    echo "  (killed while writing ${written% })"
  fi

  if [ "$had_settings" = yes ] && ! settings_readable; then
    settings_lost=$((settings_lost + 1))
    echo "  SETTINGS: settings.txt is missing or unreadable after the kill"
  fi
  before=$(progress_on_disk)
  had_game=no
  if has_game; then had_game=yes; fi
  fallen_before=no
  if [ "$trial" != plain ]; then
    count_rewards "after the kill"
    if check_rewards saveData.txt autoSaveData.txt | grep -q '^fallen$'; then fallen_before=yes; fi
  fi

  restart_log="$logs/cycle$cycle.restart.log"
  "$game" --headless --seconds 2 --seed "$cycle" --data-dir "$data" >"$restart_log" 2>&1 </dev/null || {
    echo "  LOST: the restart failed with exit code $? ($restart_log)"
    cycle_lost=1
  }
  runs=$((runs + 1))
  check_start "$restart_log" "$had_game" "cycle $cycle's restart"
  after=$(progress_on_disk saveData.txt)
  if [ "$trial" != plain ]; then
    count_rewards "the restart's save" saveData.txt
    if [ "$fallen_before" = yes ] && ! check_rewards saveData.txt | grep -q '^fallen$'; then
      rewards_lost=$((rewards_lost + 1))
      echo "  REWARD: the restart went back to before the fall"
    fi
    # The fall puts the wave back; the time played must still not go back.
    if [ "$trial" = prestige ] && [ -n "$before" ]; then
      read -r _ _ played_before <<<"$before"
      before="0 0 $played_before"
    fi
  fi
  if [ -n "$before" ]; then
    read -r wave_before max_before played_before <<<"$before"
    read -r wave_after max_after played_after <<<"${after:-0 0 0}"
    if ((wave_after < wave_before || max_after < max_before)) ||
       python3 -c "import sys; sys.exit(0 if $played_after + 1e-6 < $played_before else 1)"; then
      cycle_lost=1
      echo "  LOST: progress went back from ($before) to (${after:-nothing}) (wave, highest wave, time played)"
    fi
  fi
  lost=$((lost + cycle_lost))
  cycle_lost=0
done

echo
echo "runs:           $runs"
echo "kills:          $kills ($mid_write of them while a file was being written)"
echo "lost games:     $lost (cycles, or timing runs, whose starts lost the game)"
echo "damage reports: $damaged"
echo "settings lost:  $settings_lost"
if [ "$trial" != plain ]; then
  echo "rewards lost or paid twice: $rewards_lost (checks that found the $trial window's reward not exactly once)"
fi
if ((lost + damaged + settings_lost + rewards_lost > 0)); then
  echo "Logs and the data folder are kept in $logs and $data."
  exit 1
fi
rm -rf "$data" "$logs"
