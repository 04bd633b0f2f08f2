// Whole battles on the game's own scene and shipped content: waves and their bosses, kills and
// their statistics, loot reaching the purse, the Redoubt's fall and a save in the middle of a
// wave. Frames are the headless runner's 1/60 s and the shared random numbers are seeded, so
// every run repeats.

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <map>
#include <functional>
#include <optional>
#include <ostream>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/attackers/AttackerController.h"
#include "battle/attackers/AttackerData.h"
#include "battle/redoubt/RedoubtController.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/FloatVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "core/TemplateLibrary.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Every raise of one event, with the frame it came in.
class Heard {
 public:
  Heard(Event event, const int& frame) : event(event), frame(frame) {
    listener = EventListener::FromCallable([this](const EventParam& p) { raises.push_back({this->frame, p}); });
    EventManager::StartListening(event, listener);
  }
  ~Heard() { EventManager::StopListening(event, listener); }
  Heard(const Heard&) = delete;
  Heard& operator=(const Heard&) = delete;

  std::size_t Count() const { return raises.size(); }
  SceneObject* Object(std::size_t i) const { return raises[i].second.Get<SceneObject*>(0); }

  std::vector<std::pair<int, EventParam>> raises;

 private:
  Event event;
  const int& frame;
  EventListener listener;
};

// One process's worth of game: fresh content, the full scene on an in-memory data folder.
struct Game {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  Game(FaultyStorage& storage, FakeClock& clock, std::uint32_t seed = 1) : clock(clock) {
    Random::Shared().Seed(seed);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
  }
  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  void RunSeconds(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / kFrame))); }

  int Active(std::string_view tag) const {
    int n = 0;
    for (SceneObject* object : scene.FindAllWithTag(tag)) n += object->ActiveInHierarchy() ? 1 : 0;
    return n;
  }
  std::vector<SceneObject*> ActiveWithTag(std::string_view tag) const {
    std::vector<SceneObject*> found;
    for (SceneObject* object : scene.FindAllWithTag(tag)) {
      if (object->ActiveInHierarchy()) found.push_back(object);
    }
    return found;
  }

  // An attacker of a shipped kind at a place of the test's choosing, as the spawner makes one.
  AttackerController& Place(const char* kindName, Vector3 position) {
    AttackerData& kind = Get<AttackerData>(kindName);
    SceneObject& attackerTemplate = const_cast<SceneObject&>(*game.Templates()->Find("Attacker"));
    SceneObject* object = SimplePool::Spawn(attackerTemplate, position, 0.0f);
    object->SetName(kind.AttackerName());
    auto* controller = object->GetComponent<AttackerController>();
    controller->Initialize(&kind, kind.Health(), kind.Damage(), kind.Speed(), scene.FindByName("Redoubt"));
    return *controller;
  }

  AttackerController* FirstAlive() const {
    for (SceneObject* object : ActiveWithTag("Attacker")) {
      auto* attacker = object->GetComponent<AttackerController>();
      if (!attacker->IsDead()) return attacker;
    }
    return nullptr;
  }

  // A tap on the battlefield, as the window reports one for a frame.
  void Tap(Vector2 at) {
    Input::Current().pointerWentDown = true;
    Input::Current().pointerWorldPosition = at;
    RunFrames(1);
    Input::Current().pointerWentDown = false;
  }

  RedoubtController& Redoubt() { return *scene.FindByName("Redoubt")->GetComponent<RedoubtController>(); }

  FakeClock& clock;
  GameContent content;
  GameScene game;
  Scene scene;
  int frame = 0;
};

Damage Hit(double amount) {
  Damage hit;
  hit.damage = amount;
  return hit;
}

class BattleScenario : public ::testing::Test {
 protected:
  FaultyStorage storage;
  FakeClock clock;
};

// ---- waves ----------------------------------------------------------------------------------

struct WaveCase {
  int wave;
  bool endsWithBoss;
};

void PrintTo(const WaveCase& c, std::ostream* os) { *os << "wave " << c.wave; }

class WaveScenario : public BattleScenario, public ::testing::WithParamInterface<WaveCase> {};

// The wave is set as a new game finds it, before the first frame; the spawner is left alone
// except for a short interval, so the whole wave is out in a second and a half.
TEST_P(WaveScenario, EveryFifthWaveEndsWithOneBossOfAQuarterMoreHealth) {
  const WaveCase c = GetParam();
  Game game(storage, clock);
  game.Get<IntVariable>("currentWave").RuntimeValue = c.wave;
  game.Get<FloatVariable>("spawnInterval").RuntimeValue = 0.1f;
  std::vector<std::pair<const AttackerData*, int>> spawns;  // kind and health as they came out
  EventListener note = EventListener::FromCallable([&spawns](const EventParam& p) {
    const auto* attacker = p.Get<SceneObject*>(0)->GetComponent<AttackerController>();
    spawns.emplace_back(attacker->GetAttackerData(), attacker->Health());
  });
  EventManager::StartListening(Event::OnAttackerSpawned, note);
  game.RunSeconds(1.5);
  EventManager::StopListening(Event::OnAttackerSpawned, note);

  ASSERT_EQ(spawns.size(), 10u) << "a wave below 50 has ten attackers";
  // Health by kind in waves 1-5 and 6-10: the authored health, times 1.2 from wave 6 on (cut to
  // a whole number), and a boss a quarter more on top.
  struct Health {
    int firstFive;
    int secondFive;
  };
  const std::map<std::string, Health> expected = {
      {"Scuttler", {6, 7}},          {"Skitter", {7, 8}},       {"Spitter", {9, 10}},
      {"Charger", {12, 14}},         {"Brood Mother", {14, 16}}, {"Shellback", {12, 14}},
      {"Mirror Beetle", {15, 18}},   {"Bloater", {11, 13}},     {"Menacing Stalker", {24, 28}},
      {"Hive Brute", {90, 108}},     {"Menacing Overlord", {150, 180}},
      {"Brood Queen", {187, 225}},   {"Titan", {225, 270}},
  };
  for (std::size_t i = 0; i < spawns.size(); ++i) {
    const AttackerData& kind = *spawns[i].first;
    const bool boss = c.endsWithBoss && i == 9;
    EXPECT_EQ(kind.Type(), boss ? AttackerType::Boss : AttackerType::Regular) << "attacker " << i + 1;
    const auto known = expected.find(kind.AttackerName());
    ASSERT_NE(known, expected.end()) << kind.AttackerName();
    EXPECT_EQ(spawns[i].second, c.wave <= 5 ? known->second.firstFive : known->second.secondFive)
        << kind.AttackerName() << ", attacker " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Waves, WaveScenario,
                         ::testing::Values(WaveCase{5, true}, WaveCase{6, false}, WaveCase{10, true}),
                         [](const auto& info) { return "Wave" + std::to_string(info.param.wave); });

TEST_F(BattleScenario, AnEnragedWaveComesTwiceAsOftenAndTwiceAsFastAsTheFirstCalmOne) {
  struct Pace {
    double gap;
    float speedPerBase;
  };
  float interval = 0.0f;  // the shipped spawn interval; the last enraged wave is 3
  const auto paceOf = [this, &interval](int wave) {
    Game game(storage, clock);
    game.Get<IntVariable>("currentWave").RuntimeValue = wave;
    interval = game.Get<FloatVariable>("spawnInterval").RuntimeValue;
    Heard spawned(Event::OnAttackerSpawned, game.frame);
    game.RunSeconds(2.0 * interval + 0.2);
    EXPECT_GE(spawned.Count(), 3u) << "wave " << wave;
    if (spawned.Count() < 3) return Pace{0.0, 0.0f};
    const auto* attacker = spawned.Object(0)->GetComponent<AttackerController>();
    return Pace{static_cast<double>(spawned.raises[2].first - spawned.raises[1].first) * kFrame,
                attacker->speed / attacker->GetAttackerData()->Speed()};
  };
  const Pace enraged = paceOf(3);
  const Pace calm = paceOf(4);
  EXPECT_NEAR(enraged.gap, interval / 2, 1.5 * kFrame);
  EXPECT_NEAR(calm.gap, interval, 1.5 * kFrame);
  EXPECT_FLOAT_EQ(enraged.speedPerBase, 2.0f);
  EXPECT_FLOAT_EQ(calm.speedPerBase, 1.0f);
}

// ---- kills ----------------------------------------------------------------------------------

struct KillCase {
  const char* kind;
  const char* countedAs;
  std::size_t drops;  // every item of the kind's list drops for sure here
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.kind; }

class KillScenario : public BattleScenario, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillScenario, AKillAnnouncesLootExperienceAndTheKillInOrderAndTheStatisticsCountThem) {
  const KillCase c = GetParam();
  Game game(storage, clock);
  game.Get<ItemData>("researchLoot").dropChance = 100.0f;
  game.RunFrames(1);
  AttackerController& victim = game.Place(c.kind, {6, 0, 0});
  const double killedBefore = game.Get<DoubleVariable>(c.countedAs).RuntimeValue;
  const double damageBefore = game.Get<DoubleVariable>("Damage Done To Attackers").RuntimeValue;
  const double timesKilledBefore = victim.GetAttackerData()->timesKilled->RuntimeValue;

  std::vector<std::string> heard;
  double experience = 0.0;
  double damageAnnounced = 0.0;
  std::vector<EventListener> listeners;
  const auto hear = [&](Event event, std::function<void(const EventParam&)> what) {
    listeners.push_back(EventListener::FromCallable(std::move(what)));
    EventManager::StartListening(event, listeners.back());
    return std::pair{event, listeners.size() - 1};
  };
  listeners.reserve(4);
  std::vector<std::pair<Event, std::size_t>> heldBy = {
      hear(Event::OnLootDropped, [&](const EventParam&) { heard.push_back("loot"); }),
      hear(Event::OnRedoubtGainedExperience,
           [&](const EventParam& p) {
             heard.push_back("experience");
             experience = p.Get<double>(0);
           }),
      hear(Event::OnStatChanged,
           [&](const EventParam& p) {
             const std::string label = p.Get<std::string>(0);
             heard.push_back(label);
             if (label == "Damage Done To Attackers") damageAnnounced += p.Get<double>(1);
           }),
      hear(Event::OnAttackerKilled, [&](const EventParam&) { heard.push_back("killed"); })};
  EXPECT_TRUE(victim.TakeDamage(nullptr, Hit(1.0e6), {1, 0}));
  EXPECT_TRUE(victim.TakeDamage(nullptr, Hit(1.0e6), {1, 0})) << "a dead attacker stays dead";
  for (auto [event, i] : heldBy) EventManager::StopListening(event, listeners[i]);

  std::vector<std::string> expected(c.drops, "loot");
  for (const char* next : {"experience", c.countedAs, "killed", "Damage Done To Attackers"}) expected.push_back(next);
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(game.Active("Drop"), static_cast<int>(c.drops));
  // A new game has double experience off: the kind's own experience.
  EXPECT_DOUBLE_EQ(experience, victim.GetAttackerData()->ExperiencePerKill());
  EXPECT_DOUBLE_EQ(game.Get<DoubleVariable>(c.countedAs).RuntimeValue, killedBefore + 1);
  EXPECT_GT(damageAnnounced, 0.0);
  EXPECT_DOUBLE_EQ(game.Get<DoubleVariable>("Damage Done To Attackers").RuntimeValue, damageBefore + damageAnnounced);
  EXPECT_DOUBLE_EQ(victim.GetAttackerData()->timesKilled->RuntimeValue, timesKilledBefore + 1);

  // The die clip ends in half a second and leaves a splat.
  game.RunSeconds(0.6);
  EXPECT_FALSE(victim.Object().ActiveSelf());
  EXPECT_EQ(game.Active("Decal"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, KillScenario,
                         ::testing::Values(KillCase{"scuttler", "Attackers Killed", 1},
                                           KillCase{"spitter", "Attackers Killed", 2},
                                           KillCase{"hiveBrute", "Bosses Killed", 6}),
                         [](const auto& info) { return std::string(info.param.kind); });

// ---- loot -----------------------------------------------------------------------------------

class LootScenario : public BattleScenario, public ::testing::WithParamInterface<bool> {};

// A spitter drops one money item and one research item; each is tapped, flies to the counter
// and pays into its own currency once.
TEST_P(LootScenario, TappedLootPaysItsCurrencyOnceDoubledWhileDoubleResourcesIsOn) {
  const bool doubled = GetParam();
  Game game(storage, clock);
  game.Get<ItemData>("researchLoot").dropChance = 100.0f;
  game.RunFrames(1);
  // A new game has the toggle off; the bonus panel's switch turns it on.
  ASSERT_FALSE(game.Get<BoolVariable>("doubleResources").RuntimeValue);
  if (doubled) {
    // Through the bonus window, opened from the top bar and closed again before the battle goes on.
    ASSERT_TRUE(game.scene.FindByName("Bonus Button")->GetComponent<Button>()->Press());
    game.scene.FindByName("Double Resources")->GetComponent<Toggle>()->SetIsOn(true);
    ASSERT_TRUE(game.scene.FindByName("Bonus Window")->FindChild("Close Button")->GetComponent<Button>()->Press());
    game.RunFrames(30);
  }
  ASSERT_EQ(game.Get<BoolVariable>("doubleResources").RuntimeValue, doubled);

  DoubleVariable& money = game.Get<DoubleVariable>("moneyAmount");
  DoubleVariable& research = game.Get<DoubleVariable>("researchResourceAmount");
  const double moneyBefore = money.RuntimeValue;
  const double researchBefore = research.RuntimeValue;
  const double moneyCollectedBefore = game.Get<DoubleVariable>("Money Collected").RuntimeValue;
  const double researchCollectedBefore = game.Get<DoubleVariable>("Research Resources Collected").RuntimeValue;

  AttackerController& spitter = game.Place("spitter", {-3, 2, 0});
  // Held apart: once dead and gone, the wave's next spawn may take the same object.
  const AttackerData& kind = *spitter.GetAttackerData();
  ASSERT_TRUE(spitter.TakeDamage(nullptr, Hit(1000.0), {0, 0}));
  const std::vector<SceneObject*> loot = game.ActiveWithTag("Drop");
  ASSERT_EQ(loot.size(), 2u);
  game.RunSeconds(0.6);  // the slide is over
  std::vector<Vector2> lying;
  for (SceneObject* item : loot) lying.push_back(item->Position().XY());
  for (Vector2 at : lying) game.Tap(at);
  game.RunSeconds(1.0);  // the flight to the counter
  EXPECT_EQ(game.Active("Drop"), 0);

  // Wave 1 adds nothing to the money a kind drops (a tenth of the wave, rounded down).
  const double factor = doubled ? 2.0 : 1.0;
  EXPECT_DOUBLE_EQ(money.RuntimeValue - moneyBefore, kind.MoneyDrop() * factor);
  EXPECT_DOUBLE_EQ(research.RuntimeValue - researchBefore, kind.ResearchResourceDrop() * factor);
  EXPECT_DOUBLE_EQ(game.Get<DoubleVariable>("Money Collected").RuntimeValue - moneyCollectedBefore,
                   kind.MoneyDrop() * factor);
  EXPECT_DOUBLE_EQ(game.Get<DoubleVariable>("Research Resources Collected").RuntimeValue - researchCollectedBefore,
                   kind.ResearchResourceDrop() * factor);

  // Tapping again where the loot lay pays nothing more.
  const double moneyAfter = money.RuntimeValue;
  const double researchAfter = research.RuntimeValue;
  for (Vector2 at : lying) game.Tap(at);
  game.RunSeconds(1.0);
  EXPECT_EQ(money.RuntimeValue, moneyAfter);
  EXPECT_EQ(research.RuntimeValue, researchAfter);
}

INSTANTIATE_TEST_SUITE_P(DoubleResources, LootScenario, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// ---- the Redoubt's fall ---------------------------------------------------------------------

TEST_F(BattleScenario, TheRedoubtsFallClearsTheBattlefieldAndTheNextRunStartsAtTheStartingWave) {
  Game game(storage, clock);
  // Until the turret is at work with more attackers coming, however far apart they arrive.
  for (int frame = 0; frame < 3600 && !(game.Active("Attacker") > 1 && game.Active("Projectile") > 0); ++frame) {
    game.RunFrames(1);
  }
  // Something of everything the reset clears is on the battlefield.
  ASSERT_GT(game.Active("Attacker"), 1);
  AttackerController* victim = game.FirstAlive();
  ASSERT_NE(victim, nullptr);
  ASSERT_TRUE(victim->TakeDamage(nullptr, Hit(1000.0), {0, 0}));
  game.RunSeconds(0.6);
  for (int frame = 0; frame < 600 && game.Active("Projectile") == 0; ++frame) game.RunFrames(1);
  ASSERT_GT(game.Active("Projectile"), 0) << "the turret shoots within ten seconds";
  EXPECT_GT(game.Active("Drop"), 0);
  EXPECT_GT(game.Active("Decal"), 0);
  DoubleVariable& money = game.Get<DoubleVariable>("moneyAmount");
  money.RuntimeValue = 12345.0;
  IntVariable& health = game.Get<IntVariable>("redoubtHealth");
  const int wave = game.Get<IntVariable>("currentWave").RuntimeValue;

  Heard resets(Event::OnResetGame, game.frame);
  Heard spawned(Event::OnAttackerSpawned, game.frame);
  Heard waves(Event::OnNewWaveStarted, game.frame);
  EXPECT_TRUE(game.Redoubt().TakeDamage(nullptr, Hit(1.0e9), {0, 0}));
  EXPECT_LE(health.RuntimeValue, 0);
  game.RunSeconds(1.0);
  EXPECT_EQ(resets.Count(), 0u) << "the destruct animation plays first";
  EXPECT_EQ(waves.Count(), 0u);
  game.RunSeconds(1.0);
  ASSERT_EQ(resets.Count(), 1u);

  EXPECT_EQ(money.RuntimeValue, game.Get<DoubleVariable>("startingMoney").RuntimeValue);
  for (const char* tag : {"Drop", "Decal", "Projectile"}) EXPECT_EQ(game.Active(tag), 0) << tag;
  // Every attacker on the field came after the reset, with the next run.
  const auto sinceReset = std::count_if(spawned.raises.begin(), spawned.raises.end(),
                                        [&](const auto& raise) { return raise.first >= resets.raises[0].first; });
  EXPECT_EQ(game.Active("Attacker"), static_cast<int>(sinceReset));
  EXPECT_FALSE(game.Redoubt().IsDestroyed());
  EXPECT_EQ(health.RuntimeValue, game.Get<IntVariable>("redoubtMaxHealth").RuntimeValue +
                                     game.Get<IntVariable>("redoubtMaxHealthFromUpgrades").RuntimeValue);

  // The battle stays still behind the prestige window; collecting its medals closes it.
  game.RunSeconds(2.0);
  EXPECT_EQ(waves.Count(), 0u) << "no wave while the prestige window is open";
  SceneObject* collect = game.scene.FindByName("Collect Button");
  ASSERT_NE(collect, nullptr);
  const int collected = game.frame;
  ASSERT_TRUE(collect->GetComponent<Button>()->Press());
  game.RunSeconds(1.0);

  // The next run starts at the starting wave, from its beginning, without pre-spawning.
  ASSERT_EQ(waves.Count(), 1u);
  EXPECT_GE(waves.raises[0].first, collected) << "once the window has closed";
  const EventParam& started = waves.raises[0].second;
  EXPECT_EQ(started.Get<std::int32_t>(0), game.Get<IntVariable>("startingWave").RuntimeValue);
  EXPECT_EQ(started.Get<std::int32_t>(1), 10);
  EXPECT_EQ(started.Get<std::int32_t>(2), 0);
  EXPECT_FALSE(started.Get<bool>(3));
  EXPECT_EQ(game.Get<IntVariable>("currentWave").RuntimeValue, game.Get<IntVariable>("startingWave").RuntimeValue);
  EXPECT_GE(game.Get<IntVariable>("maxWaveAtThePrestigeStart").RuntimeValue, wave);
  EXPECT_GE(spawned.Count(), static_cast<std::size_t>(sinceReset) + 1) << "the next run places attackers";
}

// ---- a save in the middle of a wave ---------------------------------------------------------

struct SaveCase {
  const char* name;
  const char* file;
  double seconds;  // played before the save; the autosave comes after a minute
  bool quit;
};

void PrintTo(const SaveCase& c, std::ostream* os) { *os << c.name; }

class SaveScenario : public BattleScenario, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveScenario, ASaveInTheMiddleOfAWaveKeepsItsProgressAndTheLoadRestartsItWithAFewAttackersClose) {
  const SaveCase c = GetParam();
  // What the game held when it saved, read by a listener that hears the save after every manager.
  struct Held {
    int wave, progress, highest, health, shield, level;
    double experience;
  } held{};
  {
    Game first(storage, clock);
    first.Get<IntVariable>("currentWave").RuntimeValue = 7;
    first.RunSeconds(2.0);
    // Three kills count towards the wave; the Redoubt takes a hit.
    for (int i = 0; i < 3; ++i) {
      AttackerController* victim = first.FirstAlive();
      for (int frame = 0; frame < 600 && victim == nullptr; ++frame) {
        first.RunFrames(1);
        victim = first.FirstAlive();
      }
      ASSERT_NE(victim, nullptr);
      victim->TakeDamage(nullptr, Hit(1.0e6), {0, 0});
      first.RunSeconds(0.6);
    }
    first.Redoubt().TakeDamage(nullptr, Hit(30.0), {0, 0});
    // Levels are collected by the player; the save only has to carry them (kills until the save
    // add experience).
    first.Get<IntVariable>("redoubtLevel").RuntimeValue = 3;
    first.Get<DoubleVariable>("redoubtExperience").RuntimeValue = 12.5;
    int saves = 0;
    EventListener onSave = EventListener::FromCallable([&](const EventParam&) {
      ++saves;
      held = {first.Get<IntVariable>("currentWave").RuntimeValue,
              first.Get<IntVariable>("waveAttackerProgress").RuntimeValue,
              first.Get<IntVariable>("highestWave").RuntimeValue,
              first.Get<IntVariable>("redoubtHealth").RuntimeValue,
              first.Get<IntVariable>("redoubtShieldCapacity").RuntimeValue,
              first.Get<IntVariable>("redoubtLevel").RuntimeValue,
              first.Get<DoubleVariable>("redoubtExperience").RuntimeValue};
    });
    EventManager::StartListening(Event::OnSaveGame, onSave);
    first.RunSeconds(c.seconds - 3.8);
    if (c.quit) {
      EXPECT_EQ(saves, 0);
      first.scene.NotifyApplicationQuit();
    }
    EventManager::StopListening(Event::OnSaveGame, onSave);
    ASSERT_EQ(saves, 1);
    if (c.quit) {
      EXPECT_EQ(held.wave, 7);
      EXPECT_GE(held.progress, 3);
      EXPECT_LT(held.health, first.Get<IntVariable>("redoubtMaxHealth").RuntimeValue +
                                 first.Get<IntVariable>("redoubtMaxHealthFromUpgrades").RuntimeValue +
                                 first.Get<IntVariable>("redoubtMaxHealthFromLevelups").RuntimeValue);
    }
    ASSERT_GT(held.progress, 0) << "the save comes in the middle of a wave";
    ASSERT_LT(held.progress, 10);

    const std::optional<std::string> text = storage.File(c.file);
    ASSERT_TRUE(text.has_value()) << c.file;
    const nlohmann::json saved = nlohmann::json::parse(*text);
    EXPECT_EQ(saved["wave"], held.wave);
    EXPECT_EQ(saved["waveAttackerProgress"], held.progress);
    EXPECT_EQ(saved["maxWave"], held.highest);
    EXPECT_GE(held.highest, 7) << "the highest wave ever started";
    const nlohmann::json& redoubt = saved["redoubt"];
    EXPECT_EQ(redoubt["health"], held.health);
    EXPECT_EQ(redoubt["shield"], held.shield);
    EXPECT_EQ(redoubt["level"], held.level);
    EXPECT_DOUBLE_EQ(redoubt["experience"].get<double>(), held.experience);
    EXPECT_EQ(held.level, 3);
    EXPECT_GE(held.experience, 12.5);
  }
  clock.Advance(Duration(30.0));

  Game second(storage, clock, 2);
  // A new game repairs a little every second, also while away; held at none here, the load must
  // give back exactly the health that was saved.
  second.Get<FloatVariable>("redoubtAutoRepair").InitialValue = 0.0f;
  second.Get<FloatVariable>("redoubtAutoRepair").RuntimeValue = 0.0f;
  Heard waves(Event::OnNewWaveStarted, second.frame);
  Heard spawned(Event::OnAttackerSpawned, second.frame);
  second.RunFrames(1);
  ASSERT_EQ(waves.Count(), 1u);
  const EventParam& started = waves.raises[0].second;
  EXPECT_EQ(started.Get<std::int32_t>(0), held.wave);
  EXPECT_EQ(started.Get<std::int32_t>(1), 10);
  EXPECT_EQ(started.Get<std::int32_t>(2), 0) << "the saved wave restarts from its beginning";
  EXPECT_TRUE(started.Get<bool>(3));
  EXPECT_EQ(second.Get<IntVariable>("waveAttackerProgress").RuntimeValue, 0);
  EXPECT_EQ(second.Get<IntVariable>("highestWave").RuntimeValue, held.highest);
  EXPECT_EQ(second.Get<IntVariable>("redoubtHealth").RuntimeValue, held.health);
  EXPECT_EQ(second.Get<IntVariable>("redoubtLevel").RuntimeValue, held.level);
  EXPECT_DOUBLE_EQ(second.Get<DoubleVariable>("redoubtExperience").RuntimeValue, held.experience);

  // Four placed at once, the first farthest out, between a third of the ring and the ring;
  // then the wave's own spawning begins on the ring.
  ASSERT_EQ(spawned.Count(), 5u);
  const float ring = 10.0f;
  // Read once the frame is over: an attacker may already have taken its first step in (at most a
  // few hundredths of a unit).
  const float firstStep = 0.05f;
  for (std::size_t i = 0; i < 4; ++i) {
    const float radius = spawned.Object(i)->Position().XY().Length();
    EXPECT_NEAR(radius, ring / 3 + 2 * ring / 3 * static_cast<float>(4 - i) / 10, firstStep) << "attacker " << i + 1;
  }
  EXPECT_NEAR(spawned.Object(4)->Position().XY().Length(), ring, firstStep);
}

INSTANTIATE_TEST_SUITE_P(Saves, SaveScenario,
                         ::testing::Values(SaveCase{"Quit", "saveData.txt", 5.0, true},
                                           SaveCase{"Autosave", "autoSaveData.txt", 61.0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace redoubt
