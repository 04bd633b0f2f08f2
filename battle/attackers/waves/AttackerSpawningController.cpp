/*
 * Turns the start of a wave into attackers on the field. OnNewWaveStarted works out how many are
 * still owed, may place up to four at once inside the ring, and leaves the rest to a routine that
 * spawns them on the ring one interval apart. Both paths go through Spawn, which draws a kind for
 * the wave, scales its strength and announces the attacker. The count of attackers still owed is
 * passed along with every spawn, because the value 1 marks the wave's last attacker and so the
 * boss's turn. CheckAttackerCycle applies the same drawing rule to content ahead of play and
 * reports waves for which nothing could be drawn.
 */
#include "battle/attackers/waves/AttackerSpawningController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerListData.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/SimplePool.h"
#include "core/content/ContentStore.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

namespace {

// Held as double because it represents both ends of the int range exactly; a float would round the
// upper one up to 2147483648.
constexpr double kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr double kIntMax = std::numeric_limits<std::int32_t>::max();

// Truncation toward zero that stops at the ends of the int range (a plain conversion of a
// value outside it is undefined).
std::int32_t TruncateToInt(double value) {
  // NaN fails both comparisons below and would reach the undefined conversion. Otherwise 3.9 gives
  // 3, -3.9 gives -3 and 3e9 stops at 2147483647.
  if (std::isnan(value)) return 0;
  if (value <= kIntMin) return std::numeric_limits<std::int32_t>::min();
  if (value >= kIntMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace

AttackerSpawningController::AttackerSpawningController(const Definition& definition)
    : redoubt(definition.redoubt),
      attackerTemplate(definition.attackerTemplate),
      bossWave(definition.bossWave),
      spawnInterval(definition.spawnInterval),
      attackerBoostWave(definition.attackerBoostWave),
      maxWave(definition.maxWave),
      radius(definition.radius),
      spawnableAttackerListData(definition.spawnableAttackerListData) {}

void AttackerSpawningController::OnCreated() {
  // One payload with a single object slot, which Spawn refills for each attacker.
  onAttackerSpawned = EventParam(EventValue(static_cast<SceneObject*>(nullptr)));
  // The kinds of one draw never outnumber the list, so spawning never grows this.
  potentialSpawns.reserve(SpawnableAttackers().size());
  subscriptions.Listen<&AttackerSpawningController::OnResetGame>(Event::OnResetGame, onResetGameListener, this);
  subscriptions.Listen<&AttackerSpawningController::OnGamePaused>(Event::OnGamePaused, onGamePausedListener, this);
  subscriptions.Listen<&AttackerSpawningController::OnGameResumed>(Event::OnGameResumed, onGameResumedListener, this);
  subscriptions.Listen<&AttackerSpawningController::OnNewWaveStarted>(Event::OnNewWaveStarted,
                                                                      onNewWaveStartedListener, this);
}

void AttackerSpawningController::OnEnabled() { subscriptions.StartListening(); }

void AttackerSpawningController::OnDisabled() { subscriptions.StopListening(); }

// Without a variable the cycle is 100 waves long, and BoostWave falls back to 0, which leaves
// every wave from 1 on unboosted.
std::int32_t AttackerSpawningController::MaxWave() const { return maxWave ? maxWave->RuntimeValue : 100; }

std::int32_t AttackerSpawningController::BoostWave() const {
  return attackerBoostWave ? attackerBoostWave->RuntimeValue : 0;
}

const std::vector<AttackerData*>& AttackerSpawningController::SpawnableAttackers() const {
  // Static, so the returned reference stays valid when there is no list.
  static const std::vector<AttackerData*> none;
  return spawnableAttackerListData ? spawnableAttackerListData->AttackerDataList() : none;
}

void AttackerSpawningController::OnNewWaveStarted(const EventParam& param) {
  const std::int32_t wave = param.Get<std::int32_t>(0);
  // The second value less the third is what is still owed: 20 and 5 leave 15. With pre-spawning, 4
  // of those are placed now and 11 go to the routine. Zero or less places nothing and starts no
  // routine.
  std::int32_t remaining = param.Get<std::int32_t>(1) - param.Get<std::int32_t>(2);
  // Pre-spawning has no way to wait for a paused game, and the attackers it places hold still
  // with the rest of the battle until the game resumes, so it goes ahead while paused.
  if (param.Get<bool>(3)) remaining = PreSpawnAttackers(wave, remaining);
  // A routine of an earlier wave that is still placing its attackers goes on beside this one.
  if (remaining > 0) spawnRoutine = StartRoutine(SpawnAttackers(wave, remaining));
}

// Places up to four attackers from the outside in and returns how many are still owed. The rings
// run between a third of the radius and the full radius. With radius 10 and 12 attackers owed, the
// first stands at 3.33 + 6.67 * 4 / 12 = 5.56 and the fourth at 3.89; with only 4 owed they stand
// at 10, 8.33, 6.67 and 5.
std::int32_t AttackerSpawningController::PreSpawnAttackers(std::int32_t wave, std::int32_t remainingAttackers) {
  std::int32_t n = std::min(remainingAttackers, 4);
  std::int32_t r = remainingAttackers;
  while (n > 0) {
    const float ringRadius = radius / 3.0f + (2.0f * radius / 3.0f) * static_cast<float>(n) /
                                                 static_cast<float>(remainingAttackers);
    // Passing r, which counts down over the whole wave, lets a wave of four or fewer still end
    // with its boss here. Passing n would give larger waves a boss too early.
    Spawn(wave, r, PointOnCircle(ringRadius));
    --r;
    --n;
  }
  return r;
}

// The first attacker comes at once and the wait follows each one. The count lives in the routine's
// own parameter, so routines of two waves running side by side do not disturb each other.
TimedRoutine AttackerSpawningController::SpawnAttackers(std::int32_t wave, std::int32_t remainingAttackers) {
  while (remainingAttackers > 0) {
    // A pause holds back the next attacker without using up its turn.
    if (gamePaused) {
      co_await WaitFrame{};
      continue;
    }
    Spawn(wave, remainingAttackers, PointOnCircle(radius));
    --remainingAttackers;
    // The interval is read anew for each attacker, so a change to the shared value takes effect
    // within the wave.
    co_await WaitSeconds{GetSpawnInterval(wave)};
  }
}

// The point lies around the world origin, not around the spawner's own position.
Vector3 AttackerSpawningController::PointOnCircle(float circleRadius) const {
  const float angle = Random::Shared().Range(0.0f, 2.0f * std::numbers::pi_v<float>);
  return {std::cos(angle) * circleRadius, std::sin(angle) * circleRadius, 0.0f};
}

// Returns null when there is no template, no kind to draw or no object from the pool. The callers
// count the turn as used either way, so a failed spawn is not tried again, and no spawn event goes
// out for it.
SceneObject* AttackerSpawningController::Spawn(std::int32_t wave, std::int32_t remainingAttackers,
                                               Vector3 position) {
  if (!attackerTemplate) {
    Log::Error("The attacker spawner has no attacker template; nothing is spawned.");
    return nullptr;
  }
  // With bossWave 5, the last attacker of wave 10 is a boss. A bossWave of 0 is tested separately
  // because the remainder by zero is undefined; it then matches only wave 0.
  const bool bossTurn = remainingAttackers == 1 && (bossWave == 0 ? wave == 0 : wave % bossWave == 0);
  const AttackerType type = bossTurn ? AttackerType::Boss : AttackerType::Regular;
  // This refers to the shared potentialSpawns, which the next draw clears, so the kind has to be
  // taken from it before anything else can spawn.
  const std::vector<AttackerData*>& kinds = GetPotentialSpawns(type, wave);
  if (kinds.empty()) {
    // The start-up check refuses such content; a list changed by hand still must not crash.
    Log::Error(std::string("No ") + (bossTurn ? "Boss" : "Regular") + " attacker can be drawn for wave " +
               std::to_string(wave) + "; nothing is spawned.");
    return nullptr;
  }
  SceneObject* attacker =
      SimplePool::Spawn(const_cast<SceneObject&>(*attackerTemplate), position, Object().Rotation());
  if (!attacker) return nullptr;
  AttackerData* kind = kinds[static_cast<std::size_t>(Random::Shared().Range(0, static_cast<int>(kinds.size())))];
  // A pooled object may have served as another kind before, so its name and scale are set on every
  // spawn.
  attacker->SetName(kind->AttackerName());
  attacker->SetLocalScale({kind->Scale(), kind->Scale(), kind->Scale()});
  const float scalingFactor = CalculateScalingFactor(wave);
  const std::int32_t health = CalculateAttackerHealth(type, kind->Health(), scalingFactor, wave);
  const std::int32_t damage = CalculateAttackerDamage(kind->Damage(), scalingFactor);
  const float speed = CalculateAttackerSpeed(kind->Speed(), wave);
  if (auto* controller = attacker->GetComponent<AttackerController>()) {
    // Initialized before the event below, so listeners meet an attacker that already has its kind
    // and strength.
    controller->Initialize(kind, health, damage, speed, redoubt);
  } else {
    Log::Error("The attacker template has no AttackerController.");
  }
  onAttackerSpawned.Set(0, attacker);
  EventManager::TriggerEvent(Event::OnAttackerSpawned, onAttackerSpawned);
  return attacker;
}

// Maps a positive wave onto 1 to cycleLength rather than 0 to cycleLength - 1. With a cycle of
// 100, wave 100 stays 100, 101 becomes 1 and 200 becomes 100. A cycle of zero or less leaves the
// wave as it is.
std::int32_t AttackerSpawningController::CyclePosition(std::int32_t wave, std::int32_t cycleLength) {
  if (cycleLength <= 0) return wave;
  const std::int32_t c = wave % cycleLength;
  return c == 0 ? cycleLength : c;
}

// Collects the kinds of this type whose wave range, both ends included, holds the wave's place in
// the cycle: with a cycle of 100, wave 130 draws what wave 30 draws. The result is a reused
// member, valid until the next call.
const std::vector<AttackerData*>& AttackerSpawningController::GetPotentialSpawns(AttackerType type,
                                                                                 std::int32_t wave) {
  const std::int32_t c = CyclePosition(wave, MaxWave());
  potentialSpawns.clear();
  for (AttackerData* kind : SpawnableAttackers()) {
    if (kind && kind->Type() == type && kind->MinWave() <= c && c <= kind->MaxWave()) potentialSpawns.push_back(kind);
  }
  return potentialSpawns;
}

float AttackerSpawningController::CalculateScalingFactor(std::int32_t wave) {
  // In 64 bits: wave - 1 passes the int range at the lowest wave.
  float sf = static_cast<float>((std::int64_t{wave} - 1) / 5) * 1.2f;
  // The first step would otherwise wipe out health and damage, so it counts as 1.
  if (sf == 0.0f) sf = 1.0f;
  return sf;
}

std::int32_t AttackerSpawningController::CalculateAttackerHealth(AttackerType attackerType, std::int32_t attackerHealth,
                                                                 float scalingFactor, std::int32_t wave) const {
  float scaled = static_cast<float>(attackerHealth) * scalingFactor;
  if (attackerType == AttackerType::Boss) scaled *= 1.25f;
  // Cut to a whole number before the cycle factor, so a lost fraction is not multiplied. A boss
  // with 10 health on wave 10 gets 10 * 1.2 * 1.25 = 15.
  std::int32_t health = TruncateToInt(scaled);
  const std::int32_t cycleLength = MaxWave();
  // Applies only beyond the first full cycle. With a cycle of 100, wave 100 is unchanged, wave 101
  // is multiplied by 50 and wave 200 by 100. The test for a positive length also guards both
  // divisions.
  if (cycleLength > 0 && static_cast<float>(wave) / static_cast<float>(cycleLength) > 1.0f) {
    // Done in 64 bits and clamped: past a few dozen cycles the 32-bit product would wrap to a
    // small or negative health and the hardest attackers would die at the first touch.
    const std::int64_t factor = 50 * static_cast<std::int64_t>(wave / cycleLength);
    health = TruncateToInt(static_cast<double>(static_cast<std::int64_t>(health) * factor));
  }
  return health;
}

std::int32_t AttackerSpawningController::CalculateAttackerDamage(std::int32_t attackerDamage, float scalingFactor) {
  // Damage 3 gives 3 / 2.4 = 1.25, so 1, on wave 1, and 18 / 2.4 = 7.5, so 7, on wave 26 with its
  // factor of 6.
  const std::int32_t damage = TruncateToInt(scalingFactor * static_cast<float>(attackerDamage) / 2.4f);
  // A weak kind on an early wave would truncate to no damage at all: 2 / 2.4 gives 0, which is
  // raised to 1.
  return damage == 0 ? 1 : damage;
}

float AttackerSpawningController::CalculateAttackerSpeed(float attackerSpeed, std::int32_t wave) const {
  // The boost covers the waves up to and including the boost wave. With 20, wave 20 moves at
  // double speed and wave 21 at normal speed; GetSpawnInterval halves the interval over the same
  // waves.
  return BoostWave() < wave ? attackerSpeed : 2.0f * attackerSpeed;
}

float AttackerSpawningController::GetSpawnInterval(std::int32_t wave) const {
  const float interval = spawnInterval ? spawnInterval->RuntimeValue : 1.0f;
  return BoostWave() < wave ? interval : 0.5f * interval;
}

void AttackerSpawningController::OnResetGame(const EventParam&) {
  // Every routine ends, an earlier wave's still placing attackers too: left running, it would
  // carry that wave's attackers, at that wave's strength, into the new run.
  StopAllRoutines();
  spawnRoutine = {};
}

void AttackerSpawningController::OnGamePaused(const EventParam&) { gamePaused = true; }

void AttackerSpawningController::OnGameResumed(const EventParam&) { gamePaused = false; }

// Looks for cycle positions at which Spawn would find nothing to draw and reports them as errors,
// at most one for each type. An empty error list means each position that is needed has a kind.
ContentLoadResult CheckAttackerCycle(const ContentStore& content, const AttackerListData& list, std::int32_t maxWave,
                                     int bossWave) {
  ContentLoadResult result;
  const ContentEntry* entry = content.Entry(list.Name());
  const std::string where = (entry ? entry->file : std::string("content")) + ", asset \"" + list.Name() +
                            "\" (AttackerListData), field \"attackerData\": ";
  // Returns early because the remainders and the array size below need a positive length.
  if (maxWave < 1) {
    result.errors.push_back(where + "the attacker cycle (maxWave) is " + std::to_string(maxWave) +
                            " waves long; it needs at least 1");
    return result;
  }
  // The same test as in GetPotentialSpawns. The two have to change together, or the check would
  // accept content that the draw cannot use.
  const auto eligible = [&list](AttackerType type, std::int32_t position) {
    return std::any_of(list.AttackerDataList().begin(), list.AttackerDataList().end(), [&](const AttackerData* kind) {
      return kind && kind->Type() == type && kind->MinWave() <= position && position <= kind->MaxWave();
    });
  };
  const auto report = [&](const char* type, const std::vector<std::int32_t>& gaps) {
    if (gaps.empty()) return;
    std::string positions;
    // Names at most five positions and counts the others: seven gaps from 1 on read "1, 2, 3, 4, 5
    // and 2 more".
    for (std::size_t i = 0; i < gaps.size() && i < 5; ++i) positions += (i ? ", " : "") + std::to_string(gaps[i]);
    if (gaps.size() > 5) positions += " and " + std::to_string(gaps.size() - 5) + " more";
    result.errors.push_back(where + "no " + type + " kind can be drawn at cycle position " + positions + " of " +
                            std::to_string(maxWave));
  };
  std::vector<std::int32_t> regularGaps;
  // Every position is checked for regular kinds, since any wave may need one.
  for (std::int32_t position = 1; position <= maxWave; ++position) {
    if (!eligible(AttackerType::Regular, position)) regularGaps.push_back(position);
  }
  report("Regular", regularGaps);
  // Boss waves are the multiples of bossWave; their places in the cycle repeat within maxWave
  // multiples. A bossWave of 0 or less names no wave that is ever played.
  std::vector<std::int32_t> bossGaps;
  if (bossWave > 0) {
    // One slot more than the cycle length, so that positions from 1 to maxWave index it directly.
    std::vector<bool> reached(static_cast<std::size_t>(maxWave) + 1, false);
    // A 64-bit k keeps k * bossWave from overflowing.
    for (std::int64_t k = 1; k <= maxWave; ++k) {
      // A remainder of 0 stands for the last position, as in CyclePosition. With bossWave 5 and a
      // cycle of 100 only multiples of 5 are reached; with a cycle of 12 the places run 5, 10, 3,
      // 8 and on until all twelve need a boss.
      const auto position = static_cast<std::int32_t>(k * bossWave % maxWave == 0 ? maxWave : k * bossWave % maxWave);
      reached[static_cast<std::size_t>(position)] = true;
    }
    for (std::int32_t position = 1; position <= maxWave; ++position) {
      if (reached[static_cast<std::size_t>(position)] && !eligible(AttackerType::Boss, position)) {
        bossGaps.push_back(position);
      }
    }
  }
  report("Boss", bossGaps);
  return result;
}

}  // namespace redoubt
