/*
 * Drives the attacker spawner through its public events and its calculation methods, in a scene
 * made of code-built kinds instead of shipped content. A test starts a wave by firing the new-wave
 * event, runs frames at 60 per second, and then looks at the attackers collected from the spawn
 * event. The formulas for health, damage and speed and the choice of kinds are called directly,
 * with no frames run. The last part loads small JSON texts and compares the whole message of the
 * cycle check. Event functions are static and the random generator is shared, so each scene resets
 * that state around its life.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerHealthBehavior.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerListData.h"
#include "battle/attackers/AttackerModule.h"
#include "battle/attackers/waves/AttackerSpawningController.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "core/content/ContentRegistry.h"
#include "core/content/ContentStore.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// A kind with its base numbers; named by its asset name.
struct Kind : AttackerData {
  // The default wave range 1 to 100 covers the whole cycle of the scene below, whose maxWave is
  // 100, so such a kind can be drawn in each wave of its type.
  Kind(const char* name, AttackerType type, int health, int damage, float speed, int minWave = 1, int maxWave = 100)
      : AttackerData(name) {
    Fill(*this, type, health, damage, speed, minWave, maxWave);
  }
  // Takes the base type and reads Name(), so the base must already be constructed with its name,
  // as the constructor above ensures.
  static void Fill(AttackerData& kind, AttackerType type, int health, int damage, float speed, int minWave,
                   int maxWave) {
  kind.attackerName = kind.Name();
  kind.type = type;
  kind.health = health;
  kind.damage = damage;
  kind.speed = speed;
  kind.minWave = minWave;
  kind.maxWave = maxWave;
  }
};

// A bus, a plain attacker template and the spawner; every spawned attacker is kept in order.
struct SpawnerScene {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  // The order matters: the bus exists before anything listens, and the listener is in place before
  // the spawner is made, so no spawn can be missed. The members declared below are already built
  // when this body runs.
  SpawnerScene() {
    Random::Shared().Seed(7);
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    attackerTemplate = &scene.CreateTemplate("Attacker", [](SceneObject& o) {
      o.AddComponent<AttackerHealthBehavior>();
      o.AddComponent<AttackerController>();
    });
    // With a boost wave of 3, waves 1 to 3 are enraged: they halve this interval to 0.75 s, and
    // wave 4 is the first to use the full 1.5 s.
    spawnInterval.RuntimeValue = 1.5f;
    attackerBoostWave.RuntimeValue = 3;
    maxWave.RuntimeValue = 100;
    // One kind of each type leaves the draw a single candidate, so the tests that expect a grunt
    // or the boss do not depend on the seed.
    list.attackerData = {&grunt, &boss};
    // The callback holds this, so the scene object must stay where it was built. The first event
    // parameter is the spawned attacker.
    listener = EventListener::FromCallable([this](const EventParam& p) { spawned.push_back(p.Get<SceneObject*>(0)); });
    EventManager::StartListening(Event::OnAttackerSpawned, listener);
    // The definition points at members of this struct, which lets a test replace list.attackerData
    // later and have the next draw see the change.
    spawner = &scene.CreateObject("Attacker Spawner")
                   .AddComponent<AttackerSpawningController>(AttackerSpawningController::Definition{
                       .redoubt = &redoubt,
                       .attackerTemplate = attackerTemplate,
                       .bossWave = 5,
                       .spawnInterval = &spawnInterval,
                       .attackerBoostWave = &attackerBoostWave,
                       .maxWave = &maxWave,
                       .radius = 10.0f,
                       .spawnableAttackerListData = &list});
  }

  // The four values go by position: wave, wave size, attackers already killed, and whether to
  // place some ahead. Reordering them would change their meaning without a compile error.
  void StartWave(int wave, int size, int killed, bool preSpawn) {
    EventManager::TriggerEvent(Event::OnNewWaveStarted, EventParam(std::vector<EventValue>{wave, size, killed, preSpawn}));
  }
  // Adding 0.5 rounds to the nearest whole frame instead of cutting down: 0.1 s gives 6 frames,
  // and a product that lands just under 6 still does.
  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) scene.RunFrame(1.0f / 60.0f);
  }
  // There is no null check, so the object must carry an AttackerController, as those made from
  // attackerTemplate do.
  static AttackerController& Controller(SceneObject* attacker) { return *attacker->GetComponent<AttackerController>(); }

  Scene scene;
  // A reference initialised from the scene, so scene must stay declared above it.
  SceneObject& redoubt = scene.CreateObject("Redoubt");
  SceneObject* attackerTemplate = nullptr;
  FloatVariable spawnInterval{"spawnInterval"};
  IntVariable attackerBoostWave{"attackerBoostWave"};
  IntVariable maxWave{"maxWave"};
  Kind grunt{"Grunt", AttackerType::Regular, 100, 5, 1.0f};
  Kind boss{"Overlord", AttackerType::Boss, 100, 5, 1.0f};
  AttackerListData list{"spawnableAttackers"};
  EventListener listener;
  std::vector<SceneObject*> spawned;
  AttackerSpawningController* spawner = nullptr;
};

// The inner braces end the first scene before the second one starts, so the two never share the
// bus or the generator. Health 125 is 100 x factor 1 at wave 5 x 1.25 for the boss.
TEST(WaveSpawner, EveryFifthWaveEndsWithABossOfAQuarterMoreHealthAndOtherWavesHaveNone) {
  {
    SpawnerScene field;
    field.StartWave(5, 10, 0, false);
    // Enough for the whole wave: the first attacker comes at once and the other nine need 9 x 1.5
    // = 13.5 s.
    field.Run(20.0);
    ASSERT_EQ(field.spawned.size(), 10u);
    for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(SpawnerScene::Controller(field.spawned[i]).GetAttackerData(), &field.grunt);
    AttackerController& last = SpawnerScene::Controller(field.spawned[9]);
    EXPECT_EQ(last.GetAttackerData(), &field.boss);
    EXPECT_EQ(last.Health(), 125);
    EXPECT_EQ(last.target, &field.redoubt);
    EXPECT_EQ(field.spawned[9]->Name(), "Overlord");
  }
  SpawnerScene next;
  next.StartWave(6, 10, 0, false);
  next.Run(20.0);
  ASSERT_EQ(next.spawned.size(), 10u);
  for (SceneObject* attacker : next.spawned) EXPECT_EQ(SpawnerScene::Controller(attacker).GetAttackerData(), &next.grunt);
}

TEST(WaveSpawner, AttackersAppearOnTheRingOnePerIntervalHalvedInEnragedWaves) {
  // Wave 3 is the last enraged one and wave 4 the first normal one, so the pair pins the boundary
  // as inclusive.
  for (const auto& [wave, interval] : std::vector<std::pair<int, double>>{{1, 0.75}, {3, 0.75}, {4, 1.5}}) {
    SpawnerScene field;
    field.StartWave(wave, 10, 0, false);
    EXPECT_EQ(field.spawned.size(), 1u) << "the first comes at once, wave " << wave;
    // Stops three frames short of the third interval, when the attackers at 0, 1 and 2 intervals
    // are out. The 0.1 s that follows ends three frames past it, which leaves room for waits that
    // end on whole frames. For wave 4 that is 4.45 s and then 4.55 s around the 4.5 s mark.
    field.Run(interval * 3 - 0.05);
    EXPECT_EQ(field.spawned.size(), 3u) << "wave " << wave;
    field.Run(0.1);
    EXPECT_EQ(field.spawned.size(), 4u) << "wave " << wave;
    // Measured after the frames have run, so it holds only while attackers stay where they were
    // placed; Fill gives the kinds no movement behaviour.
    for (SceneObject* attacker : field.spawned) EXPECT_NEAR(attacker->Position().XY().Length(), 10.0f, 1e-4f);
  }
}

TEST(WaveSpawner, ScalingOfHealthDamageAndSpeedByWave) {
  SpawnerScene field;
  struct Case {
    int wave;
    AttackerType type;
    int health, damage;
    int expectedHealth, expectedDamage;
    float expectedSpeed;
  };
  // Damage is int(base x factor / 2.4), at least 1: factor 1 gives int(5 / 2.4) = 2, factor 2.4
  // gives 5, and 46.8 gives int(97.5) = 97. Health is int(base x factor), and in the rows past
  // wave 100 it is also multiplied by 50 for each full hundred waves.
  const std::vector<Case> cases = {
      {1, AttackerType::Regular, 100, 5, 100, 2, 2.0f},      // enraged: double speed
      {11, AttackerType::Regular, 100, 5, 240, 5, 1.0f},     // factor 2.4
      {5, AttackerType::Boss, 100, 5, 125, 2, 1.0f},         // the boss's quarter
      {1, AttackerType::Regular, 100, 1, 100, 1, 2.0f},      // int(1 / 2.4) = 0 is raised to 1
      // Factor 24, the first cycle passed; in single precision 120 / 2.4 falls just below 50.
      {101, AttackerType::Regular, 100, 5, 100 * 24 * 50, 49, 1.0f},
      {200, AttackerType::Regular, 100, 5, 4680 * 100, 97, 1.0f},  // factor 46.8, two cycles
  };
  for (const Case& c : cases) {
    // Health takes the wave as well as the factor, because the multiplier for passed cycles is not
    // part of the factor. Damage needs the factor alone.
    const float sf = AttackerSpawningController::CalculateScalingFactor(c.wave);
    EXPECT_EQ(field.spawner->CalculateAttackerHealth(c.type, c.health, sf, c.wave), c.expectedHealth) << "wave " << c.wave;
    EXPECT_EQ(AttackerSpawningController::CalculateAttackerDamage(c.damage, sf), c.expectedDamage) << "wave " << c.wave;
    EXPECT_FLOAT_EQ(field.spawner->CalculateAttackerSpeed(1.0f, c.wave), c.expectedSpeed) << "wave " << c.wave;
  }
}

TEST(WaveSpawner, LateWaveHealthStopsAtTheIntRangeInsteadOfWrapping) {
  SpawnerScene field;
  constexpr int kMax = std::numeric_limits<std::int32_t>::max();
  // 1000 at wave 5000: int(1000 x 1198.8) = 1,198,800, times 50 x 50: about 3e9.
  const struct {
    // Wave 300 is the control that must not be capped: int(100 x 70.8) = 7080, times 50 x 3 = 150,
    // is 1,062,000 and fits easily.
    int wave, health, expected;
  } cases[] = {{5000, 1000, kMax}, {100000, 1000, kMax}, {20000000, 20, kMax}, {300, 100, 7080 * 150}};
  for (const auto& c : cases) {
    const float sf = AttackerSpawningController::CalculateScalingFactor(c.wave);
    EXPECT_EQ(field.spawner->CalculateAttackerHealth(AttackerType::Regular, c.health, sf, c.wave), c.expected)
        << "wave " << c.wave;
  }
  // Bosses beyond the range as well: the quarter is applied before the cap.
  const float sf = AttackerSpawningController::CalculateScalingFactor(5000);
  // The base is already the largest int, so the boss's quarter alone leaves the range, before the
  // factor or the cycles are applied.
  EXPECT_EQ(field.spawner->CalculateAttackerHealth(AttackerType::Boss, kMax, sf, 5000), kMax);
}

TEST(WaveSpawner, KindsAreDrawnByThePlaceInTheCycle) {
  SpawnerScene field;
  Kind early{"Early", AttackerType::Regular, 10, 1, 1.0f, 1, 1};
  Kind late{"Late", AttackerType::Regular, 10, 1, 1.0f, 100, 100};
  // The boss stays in the list so that a result of exactly one kind also shows the filter by type.
  field.list.attackerData = {&early, &late, &field.boss};
  // Waves map onto places 1 to 100: wave 101 is place 1 again, while wave 200 is place 100 and not
  // 0. A plain remainder would give 0 there and find no kind.
  for (const auto& [wave, kind] : std::vector<std::pair<int, AttackerData*>>{{1, &early}, {101, &early}, {100, &late}, {200, &late}}) {
    const auto& kinds = field.spawner->GetPotentialSpawns(AttackerType::Regular, wave);
    ASSERT_EQ(kinds.size(), 1u) << "wave " << wave;
    EXPECT_EQ(kinds[0], kind) << "wave " << wave;
  }
  // No Regular kind covers place 50; the answer is an empty list and not the nearest kind.
  EXPECT_TRUE(field.spawner->GetPotentialSpawns(AttackerType::Regular, 50).empty());
}

TEST(WaveSpawner, PreSpawnPlacesUpToFourBetweenAThirdOfTheRingAndTheRing) {
  // Each radius fits 10/3 + 20/3 x k / remaining, where k counts down from the number placed to 1.
  // With 10 remaining, four are placed and k = 4 gives 3.33 + 2.67 = 6. With 2 remaining, k = 2
  // gives the full ring of 10 and k = 1 gives 6.67.
  const struct {
    int remaining;
    std::vector<float> radii;
    int left;
  } cases[] = {
      {10, {6.0f, 16.0f / 3.0f, 14.0f / 3.0f, 4.0f}, 6},
      {2, {10.0f, 20.0f / 3.0f}, 0},
  };
  for (const auto& c : cases) {
    SpawnerScene field;
    // The return value is what the routine still has to place: 10 - 4 = 6, or 0 when all were
    // placed ahead.
    EXPECT_EQ(field.spawner->PreSpawnAttackers(3, c.remaining), c.left);
    ASSERT_EQ(field.spawned.size(), c.radii.size());
    for (std::size_t i = 0; i < c.radii.size(); ++i) {
      EXPECT_NEAR(field.spawned[i]->Position().XY().Length(), c.radii[i], 1e-4f) << c.remaining << " #" << i;
    }
  }
}

TEST(WaveSpawner, ALoadedWavePreSpawnsThenTheRoutinePlacesTheRestAndTheBossComesLast) {
  SpawnerScene field;
  field.StartWave(10, 10, 0, true);
  EXPECT_EQ(field.spawned.size(), 5u);  // four placed ahead, the routine's first at once
  // Five are left after the first five, which takes 5 x 1.5 = 7.5 s. Wave 10 is a multiple of
  // bossWave, so the last of them is the boss.
  field.Run(30.0);
  ASSERT_EQ(field.spawned.size(), 10u);
  EXPECT_EQ(SpawnerScene::Controller(field.spawned.back()).GetAttackerData(), &field.boss);
}

TEST(WaveSpawner, APausedGameHoldsTheRoutineAndAResetEndsIt) {
  SpawnerScene field;
  field.StartWave(10, 10, 0, false);
  EventManager::TriggerEvent(Event::OnGamePaused);
  // Ten seconds would be enough for six more attackers if the pause did not hold them.
  field.Run(10.0);
  EXPECT_EQ(field.spawned.size(), 1u);
  // The interval ran out during the pause, so the next one comes as soon as the game resumes.
  EventManager::TriggerEvent(Event::OnGameResumed);
  field.Run(1.0 / 60.0);
  EXPECT_EQ(field.spawned.size(), 2u);
  field.Run(1.5);
  EXPECT_EQ(field.spawned.size(), 3u);
  EventManager::TriggerEvent(Event::OnResetGame);
  // Seven attackers of the wave are still due, 10.5 s of spawning, so 30 s would show them if the
  // routine had survived the reset.
  field.Run(30.0);
  EXPECT_EQ(field.spawned.size(), 3u);
}

TEST(WaveSpawner, TwoWavesCanSpawnAtOnceEachWithItsOwnCount) {
  SpawnerScene field;
  field.StartWave(6, 10, 0, false);
  // Wave 6 is still placing attackers when wave 7 starts. A shared counter, or a new wave that
  // replaced the old one, would miss the total of 20.
  field.Run(3.0);
  field.StartWave(7, 10, 0, false);
  field.Run(30.0);
  EXPECT_EQ(field.spawned.size(), 20u);
}

TEST(WaveSpawner, AResetEndsTheSpawningOfEveryWaveNotOnlyTheNewest) {
  SpawnerScene field;
  field.StartWave(6, 10, 0, false);
  field.Run(3.0);
  field.StartWave(7, 10, 0, false);
  field.Run(1.0 / 60.0);
  // Taken just before the reset, so the test does not depend on how many attackers two overlapping
  // waves have placed by then.
  const std::size_t placed = field.spawned.size();
  EventManager::TriggerEvent(Event::OnResetGame);
  field.Run(30.0);
  EXPECT_EQ(field.spawned.size(), placed) << "no attacker of the ended run comes after the reset";
}

// The spawner's content, as the files would hold it, with the check run over it.
ContentLoadResult CheckCycle(const std::string& kinds, int maxWave, int bossWave) {
  ContentRegistry registry;
  // The asset types must be registered before the text is loaded, since the store reads the kinds
  // through this registry.
  AttackerModule().RegisterContent(registry);
  ContentStore store(registry);
  // The text supplies the behaviours d and m that KindJson refers to, and its list names a and b,
  // so each case has to define exactly those two kinds.
  const std::string text =
      R"([{"kind": "SimpleDefenseBehaviorData", "name": "d"}, {"kind": "SimpleMovementBehaviorData", "name": "m"},)" +
      kinds + R"(, {"kind": "AttackerListData", "name": "spawnable", "attackerData": ["a", "b"]}])";
  // The path is only a label for the text here; it comes back at the start of the expected
  // messages.
  const ContentLoadResult loaded = store.LoadText("content/attackers.json", text);
  // A case that fails to load returns its own message, and the Find below is reached only when the
  // list exists.
  if (!loaded.Ok()) return loaded;
  return CheckAttackerCycle(store, *store.Find<AttackerListData>("spawnable"), maxWave, bossWave);
}

// Values are pasted in without escaping, so names and types must be plain text without quotes.
std::string KindJson(const char* name, const char* type, int minWave, int maxWave) {
  return std::string(R"({"kind": "AttackerData", "name": ")") + name + R"(", "attackerName": ")" + name +
         R"(", "type": ")" + type + R"(", "defenseBehavior": "d", "movementBehavior": "m", "minWave": )" +
         std::to_string(minWave) + R"(, "maxWave": )" + std::to_string(maxWave) + "}";
}

TEST(WaveSpawner, TheStartUpCheckRefusesACycleWithAPlaceNoKindCanFill) {
  // Messages list the first five missing places and count the rest: a Regular range ending at 36
  // leaves 37 to 100, 64 places, hence 59 more. With bossWave 7 and a cycle of 10, wave 21 is a
  // boss wave on place 1, so a boss starting at 2 is refused. A bossWave of 0 asks for no boss at
  // all.
  const struct {
    std::string kinds;
    int maxWave, bossWave;
    std::string problem;  // empty: accepted
  } cases[] = {
      {KindJson("a", "Regular", 1, 100) + "," + KindJson("b", "Boss", 1, 100), 100, 5, ""},
      {KindJson("a", "Regular", 1, 36) + "," + KindJson("b", "Boss", 1, 100), 100, 5,
       "content/attackers.json, asset \"spawnable\" (AttackerListData), field \"attackerData\": no Regular kind can "
       "be drawn at cycle position 37, 38, 39, 40, 41 and 59 more of 100"},
      // Bosses are only needed where boss waves fall: every fifth place.
      {KindJson("a", "Regular", 1, 100) + "," + KindJson("b", "Boss", 5, 95), 100, 5,
       "content/attackers.json, asset \"spawnable\" (AttackerListData), field \"attackerData\": no Boss kind can be "
       "drawn at cycle position 100 of 100"},
      {KindJson("a", "Regular", 1, 100) + "," + KindJson("b", "Boss", 1, 1), 100, 5,
       "content/attackers.json, asset \"spawnable\" (AttackerListData), field \"attackerData\": no Boss kind can be "
       "drawn at cycle position 5, 10, 15, 20, 25 and 15 more of 100"},
      // A boss rhythm of 7 in a cycle of 10 reaches every place.
      {KindJson("a", "Regular", 1, 10) + "," + KindJson("b", "Boss", 2, 10), 10, 7,
       "content/attackers.json, asset \"spawnable\" (AttackerListData), field \"attackerData\": no Boss kind can be "
       "drawn at cycle position 1 of 10"},
      {KindJson("a", "Regular", 1, 100) + "," + KindJson("b", "Regular", 1, 100), 100, 0, ""},
      {KindJson("a", "Regular", 1, 100) + "," + KindJson("b", "Boss", 1, 100), 0, 5,
       "content/attackers.json, asset \"spawnable\" (AttackerListData), field \"attackerData\": the attacker cycle "
       "(maxWave) is 0 waves long; it needs at least 1"},
  };
  for (const auto& c : cases) {
    const ContentLoadResult result = CheckCycle(c.kinds, c.maxWave, c.bossWave);
    // The complete text is compared, so an accepted case must give an empty message and any change
    // of wording has to be made here too.
    EXPECT_EQ(result.Message(), c.problem) << c.kinds;
  }
}

TEST(WaveSpawner, AnEmptyDrawIsLoggedAndSpawnsNothing) {
  SpawnerScene field;
  // The grunt covers wave 5, so the draw is empty only because a boss is wanted for this place and
  // none is listed. Spawn then returns null and no spawn event arrives.
  field.list.attackerData = {&field.grunt};
  EXPECT_EQ(field.spawner->Spawn(5, 1, {}), nullptr);
  EXPECT_TRUE(field.spawned.empty());
}

}  // namespace
}  // namespace redoubt
