// The turrets that features bring in: the double barrel taking the single barrel's place, the
// flank guns, the shot extras' gates, and the shipped content that wires them.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "battle/attackers/AttackerModule.h"
#include "battle/redoubt/RedoubtModule.h"
#include "battle/weapons/ProjectileController.h"
#include "battle/weapons/RotatingTurretController.h"
#include "battle/weapons/StationaryTurretController.h"
#include "battle/weapons/TurretUnlockBehavior.h"
#include "battle/weapons/WeaponModule.h"
#include "core/CoreModule.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentRegistry.h"
#include "core/content/ContentStore.h"
#include "core/module/ModuleBuild.h"
#include "core/module/ModuleLinks.h"
#include "platform/CircleArea.h"
#include "platform/Clock.h"
#include "platform/RenderPace.h"
#include "progression/currency/CurrencyModule.h"
#include "progression/features/FeatureLoadController.h"
#include "progression/features/FeatureManager.h"
#include "progression/features/FeatureModule.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/features/FeatureUnlockListData.h"
#include "progression/features/UnlockConditionInt.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeModule.h"
#include "session/SessionModule.h"
#include "tests/battle/RedoubtTestRig.h"

namespace redoubt {
namespace {

// Notes, whenever its turret comes on, whether the turret it must replace is still on, and
// how often its turret went off.
class MountProbe : public Component {
 public:
  // The rival is borrowed, not owned. With null the probe counts no overlaps.
  explicit MountProbe(const SceneObject* rival) : rival(rival) {}
  int overlaps = 0;
  int dismounts = 0;

 protected:
  // Looks at the rival at the very moment this turret comes on, so the old turret has to go off
  // first. Switching on before switching off scores an overlap even though the end state looks
  // right.
  void OnEnabled() override { overlaps += rival && rival->ActiveSelf() ? 1 : 0; }
  // Tests compare this count before and after an event, which exposes a turret that went off and
  // came back within it.
  void OnDisabled() override { ++dismounts; }

 private:
  const SceneObject* rival;
};

// A Redoubt's turret mounts with the real feature manager deciding the unlocks: the double
// barrel on the all-time highest wave, the flank guns on the Redoubt's level (which a
// prestige takes away).
class TurretUnlockTest : public ::testing::Test {
 protected:
  TurretUnlockTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    testing::Start(highestWave, 1);
    testing::Start(level, 1);
    // The conditions read the variables through pointers, so a test sets progress by writing
    // RuntimeValue. The value itself counts as reached: 40 unlocks and 39 does not.
    waveCondition.unlockVariable = &highestWave;
    waveCondition.unlockValue = 40;
    levelCondition.unlockVariable = &level;
    levelCondition.unlockValue = 5;
    twinFeature.unlockCondition = &waveCondition;
    flankFeature.unlockCondition = &levelCondition;
    // Shares the wave condition, so one evaluation unlocks this feature and the double barrel's
    // together.
    otherFeature.unlockCondition = &waveCondition;
    // The other feature comes first, as earlier items do in the shipped list.
    items.unlockableFeatures = {&otherFeature, &twinFeature, &flankFeature};
    SceneObject& managers = scene.CreateObject("Feature Manager");
    auto& loader = managers.AddComponent<FeatureLoadController>(FeatureLists{nullptr, &items});
    managers.AddComponent<FeatureManager>(FeatureManager::Definition{{nullptr, &items}, &loader});

    redoubt = &scene.CreateObject("Redoubt");
    single = &scene.CreateObject("Single Barrel Turret", redoubt);
    twin = &scene.CreateObject("Double Barrel Turret", redoubt);
    // Off before the probes are added, so the single barrel's probe does not meet an active rival
    // and the double barrel's first enabling is its real mounting.
    twin->SetActive(false);
    singleProbe = &single->AddComponent<MountProbe>(twin);
    twinProbe = &twin->AddComponent<MountProbe>(single);
    for (const char* side : {"Right", "Left"}) {
      SceneObject& flank = scene.CreateObject(side, redoubt);
      flank.SetActive(false);
      flanks.push_back(&flank);
    }
  }

  TurretUnlockBehavior& Mount() {
    return redoubt->AddComponent<TurretUnlockBehavior>(
        TurretUnlockBehavior::Definition{single, twin, &twinFeature, flanks, &flankFeature});
  }

  // Has the feature manager evaluate its conditions again. Tests write the progress variables
  // first, since the evaluation reads them as they stand.
  void Progress() { EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed); }

  // Each of these two asks for one turret on and the other off, so both are false while both
  // turrets are on or both off. That is why tests expect the wanted one to be true rather than the
  // other to be false.
  bool TwinMounted() const { return twin->ActiveSelf() && !single->ActiveSelf(); }
  bool SingleMounted() const { return single->ActiveSelf() && !twin->ActiveSelf(); }
  // With only one flank gun on, neither FlanksOn nor FlanksOff holds, so a half switched pair
  // fails either check.
  bool FlanksOn() const {
    return std::all_of(flanks.begin(), flanks.end(), [](const SceneObject* f) { return f->ActiveSelf(); });
  }
  bool FlanksOff() const {
    return std::none_of(flanks.begin(), flanks.end(), [](const SceneObject* f) { return f->ActiveSelf(); });
  }

  Scene scene;
  IntVariable highestWave{"highestWave"}, level{"redoubtLevel"};
  UnlockConditionInt waveCondition{"highestWaveAtLeast40"}, levelCondition{"redoubtLevelAtLeast5"};
  FeatureUnlockData twinFeature{"doubleBarrelTurretFeature"}, flankFeature{"stationaryTurretsFeature"},
      otherFeature{"criticalHitsFeature"};
  FeatureUnlockListData items{"unlockableItems"};
  SceneObject* redoubt = nullptr;
  SceneObject* single = nullptr;
  SceneObject* twin = nullptr;
  MountProbe* singleProbe = nullptr;
  MountProbe* twinProbe = nullptr;
  std::vector<SceneObject*> flanks;
};

TEST_F(TurretUnlockTest, ALoadedGameWhoseFeaturesHoldGetsTheDoubleBarrelAndFlankGunsAtOnce) {
  Mount();
  EXPECT_TRUE(SingleMounted());
  EXPECT_TRUE(FlanksOff());
  highestWave.RuntimeValue = 45;  // as the loaded record left it
  level.RuntimeValue = 6;
  // No frame runs after the event: evaluation, announcement and swap all finish inside this call.
  EventManager::TriggerEvent(Event::OnLoadGameFinished);
  EXPECT_TRUE(TwinMounted());
  EXPECT_TRUE(FlanksOn());
  EXPECT_EQ(twinProbe->overlaps, 0);
}

TEST_F(TurretUnlockTest, ALoadedGameBelowTheThresholdsKeepsTheSingleBarrel) {
  Mount();
  // One below each threshold, 39 against 40 and 4 against 5, so a limit off by one would mount
  // something.
  highestWave.RuntimeValue = 39;
  level.RuntimeValue = 4;
  EventManager::TriggerEvent(Event::OnLoadGameFinished);
  EXPECT_TRUE(SingleMounted());
  EXPECT_TRUE(FlanksOff());
}

TEST_F(TurretUnlockTest, UnlockingMidGameSwitchesTheTurretsAndOnlyTheirOwnFeatureMovesThem) {
  Mount();
  Progress();
  EXPECT_TRUE(SingleMounted());
  // An announcement of another feature leaves the turrets alone.
  otherFeature.Unlock();
  EventManager::TriggerEvent(Event::OnFeatureUnlocked, EventParam(EventValue{static_cast<DataAsset*>(&otherFeature)}));
  EXPECT_TRUE(SingleMounted());
  // Only the wave condition is met now; the level is still 1, which keeps the flank guns off.
  highestWave.RuntimeValue = 40;
  Progress();
  EXPECT_TRUE(TwinMounted());
  EXPECT_TRUE(FlanksOff());
  level.RuntimeValue = 5;
  Progress();
  EXPECT_TRUE(TwinMounted());
  EXPECT_TRUE(FlanksOn());
  // Every later evaluation announces the features again; nothing flips.
  const int dismounts = twinProbe->dismounts;
  Progress();
  EXPECT_TRUE(TwinMounted());
  EXPECT_EQ(twinProbe->dismounts, dismounts);
  // Neither count can go below zero, so a sum of 0 means no overlap on either side.
  EXPECT_EQ(twinProbe->overlaps + singleProbe->overlaps, 0);
}

TEST_F(TurretUnlockTest, APrestigeKeepsWhatAllTimeProgressEarnedAndTakesBackWhatTheRunEarned) {
  Mount();
  highestWave.RuntimeValue = 50;
  level.RuntimeValue = 8;
  Progress();
  ASSERT_TRUE(TwinMounted());
  ASSERT_TRUE(FlanksOn());
  // The run's level falls back before the turrets hear the reset, as the Redoubt's own part
  // resets it first; the highest wave stays.
  level.RuntimeValue = 1;
  EventManager::TriggerEvent(Event::OnResetGame);
  // The reset clears the flag, yet the double barrel stays because its condition still holds at
  // wave 50. The flank guns' condition fails at level 1, so they go.
  EXPECT_FALSE(twinFeature.unlocked);
  EXPECT_TRUE(TwinMounted());
  EXPECT_TRUE(FlanksOff());
  // The new run's first evaluation announces the earlier feature before the turret's own:
  // the kept double barrel does not drop out in between.
  const int dismounts = twinProbe->dismounts;
  // While the other feature is announced, the double barrel's own flag is still false from the
  // reset, so a swap decided by the flag alone would take it down here.
  Progress();
  EXPECT_TRUE(TwinMounted());
  EXPECT_EQ(twinProbe->dismounts, dismounts);
  EXPECT_EQ(singleProbe->overlaps, 0);

  // A turret whose feature rests on the run's own progress goes back at the reset.
  twinFeature.unlockCondition = &levelCondition;
  // The highest wave is still 50, so only the changed condition can take the double barrel away:
  // level 1 is short of 5.
  level.RuntimeValue = 1;
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_TRUE(SingleMounted());
  EXPECT_EQ(singleProbe->overlaps + twinProbe->overlaps, 0);
}

// ---- the gates of the shot extras ----

class TurretGateTest : public ::testing::Test {
 protected:
  // Sets only what GetTotalDamage draws on. No template, ranges or speeds are given, as the test
  // here runs no frames and fires no shots. All chances stand at 100, so whether an extra appears
  // depends on its feature alone.
  TurretGateTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    testing::Start(damage, 10);
    for (FloatVariable* chance : {&critChance, &slowChance, &pierceChance, &explodeChance}) testing::Start(*chance, 100.0f);
    testing::Start(critDamage, 150.0f);
    testing::Start(slowPower, 40.0f);
    TurretController::Definition d;
    d.damage = &damage;
    d.criticalHitChanceUnlock = &crit;
    d.criticalHitChance = &critChance;
    d.criticalHitDamage = &critDamage;
    d.slowingHitChanceUnlock = &slow;
    d.slowingHitChance = &slowChance;
    d.slowingHitPower = &slowPower;
    d.piercingShotChanceUnlock = &pierce;
    d.piercingShotChance = &pierceChance;
    d.explodingShotChanceUnlock = &explode;
    d.explodingShotChance = &explodeChance;
    turret = &scene.CreateObject("Turret").AddComponent<StationaryTurretController>(
        StationaryTurretController::Definition{d, nullptr});
  }

  Scene scene;
  IntVariable damage{"turretDamage"};
  FloatVariable critChance{"c"}, critDamage{"cd"}, slowChance{"s"}, slowPower{"sp"}, pierceChance{"p"}, explodeChance{"e"};
  FeatureUnlockData crit{"criticalHitsFeature"}, slow{"slowingShotsFeature"}, pierce{"piercingShotsFeature"},
      explode{"explodingShotsFeature"};
  TurretController* turret = nullptr;
};

TEST_F(TurretGateTest, EachExtraRollsOnlyWhileItsOwnFeatureIsUnlockedAndAlwaysAtAHundredPercent) {
  struct Case {
    const char* name;
    FeatureUnlockData* unlocked;  // the only feature unlocked; none: all locked
    DamageType type;
    bool critical;
    float slowingPower;
  };
  // A critical hit sets its flag and leaves the damage type Regular; the other three extras each
  // set the type, and only slowing brings power with it.
  const Case cases[] = {
      {"all locked", nullptr, DamageType::Regular, false, 0.0f},
      {"critical", &crit, DamageType::Regular, true, 0.0f},
      {"slowing", &slow, DamageType::Slowing, false, 40.0f},
      {"piercing", &pierce, DamageType::Piercing, false, 0.0f},
      {"exploding", &explode, DamageType::Exploding, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Locks everything first, so the feature unlocked by the previous case does not carry over.
    for (FeatureUnlockData* feature : {&crit, &slow, &pierce, &explode}) feature->Lock();
    if (c.unlocked) c.unlocked->Unlock();
    // Repeated because a roll that fails now and then could pass once by luck: a 1 in 100 miss
    // would show up within 200 shots about 87 times in 100.
    for (int shot = 0; shot < 200; ++shot) {
      const Damage rolled = turret->GetTotalDamage();
      ASSERT_EQ(rolled.damageType, c.type) << shot;
      ASSERT_EQ(rolled.critical, c.critical) << shot;
      ASSERT_FLOAT_EQ(rolled.slowingPower, c.slowingPower) << shot;
    }
  }
}

// ---- the shipped content on the Redoubt the module builds ----

// The content folder beside the tests, wherever the test program runs from.
std::filesystem::path ContentFolder() {
  // Two steps up from tests/battle lead to the folder that holds both tests and content.
  return std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content";
}

// Builds the Redoubt from the real content files and picks out its turrets. Without a Redoubt the
// pointers stay null and the list empty, so a test asserts them before use.
class ShippedTurretTest : public ::testing::Test {
 protected:
  ShippedTurretTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // The modules register their content before any file is read, since the store loads by way of
    // this registry.
    for (const GameModule* module : modules) module->RegisterContent(registry);
    std::vector<std::filesystem::path> files;
    for (const char* file : {"core.json", "session.json", "currencies.json", "features.json", "upgrades.json",
                             "sounds.json", "weapons.json", "redoubt.json"}) {
      files.push_back(ContentFolder() / file);
    }
    const ContentLoadResult loaded = content.LoadFiles(files);
    // EXPECT rather than ASSERT, because a fatal GoogleTest assertion returns from the function
    // and cannot be used in a constructor.
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    ModuleBuild build(run, nullptr, problems);
    // The weapon templates are registered before the Redoubt is built, so the build can find them.
    WeaponModule().RegisterTemplates(build);
    RedoubtModule redoubtModule;
    redoubtModule.Build(SceneStage::Collaborators, build);
    redoubtModule.Build(SceneStage::Managers, build);
    EXPECT_TRUE(problems.Ok()) << problems.Message();
    if (!links.redoubt) return;
    single = links.redoubt->GetComponentInChildren<SingleBarrelTurretController>();
    mounting = links.redoubt->GetComponent<TurretUnlockBehavior>();
    for (SceneObject* child : links.redoubt->Children()) {
      if (auto* twinTurret = child->GetComponent<DoubleBarrelTurretController>()) twin = twinTurret;
      if (auto* flank = child->GetComponent<StationaryTurretController>()) stationary.push_back(flank);
    }
  }

  FeatureUnlockData* Feature(const char* name) const { return content.Find<FeatureUnlockData>(name); }

  // Raises no spawn event, so a flank gun has to find this attacker by its place on the line of
  // fire.
  SceneObject& Attacker(Vector3 at) {
    SceneObject& object = scene.CreateObject("Attacker");
    object.SetTag("Attacker");
    object.SetLayer(PhysicsLayers::Enemy);
    object.SetPosition(at);
    object.AddComponent<CircleArea>(0.3f);
    return object;
  }

  CoreModule coreModule;
  SessionModule sessionModule;
  CurrencyModule currencyModule;
  FeatureModule featureModule;
  UpgradeModule upgradeModule;
  AttackerModule attackerModule;
  WeaponModule weaponModule;
  const std::vector<const GameModule*> modules{&coreModule,    &sessionModule,  &currencyModule, &featureModule,
                                               &upgradeModule, &attackerModule, &weaponModule};
  Scene scene;
  ContentRegistry registry;
  // Tied to the registry while that is still empty; the constructor fills the registry before it
  // loads any file.
  ContentStore content{registry};
  TemplateLibrary templates{scene};
  ModuleLinks links;
  FakeClock clock;
  RenderPace renderPace;
  std::vector<std::shared_ptr<void>> kept;
  ContentLoadResult problems;
  // Comes after all it is given: members are initialized in declaration order, so moving it up
  // would hand it objects not yet built.
  ModuleBuild::Run run{scene, content, templates, links, clock, nullptr, renderPace, kept};
  SingleBarrelTurretController* single = nullptr;
  DoubleBarrelTurretController* twin = nullptr;
  std::vector<StationaryTurretController*> stationary;
  TurretUnlockBehavior* mounting = nullptr;
};

TEST_F(ShippedTurretTest, EveryTurretUnlockNamesAFeatureOfTheItemList) {
  const auto* items = content.Find<FeatureUnlockListData>("unlockableItems");
  ASSERT_NE(items, nullptr);
  ASSERT_NE(single, nullptr);
  ASSERT_NE(twin, nullptr);
  ASSERT_EQ(stationary.size(), 2u);
  ASSERT_NE(mounting, nullptr);
  // A missing gate counts as not listed, so a turret without one fails instead of passing
  // unnoticed.
  const auto listed = [&](const FeatureUnlockData* feature) {
    const auto& all = items->UnlockableFeatures();
    return feature && std::find(all.begin(), all.end(), feature) != all.end();
  };
  std::vector<TurretController*> turrets{single, twin};
  turrets.insert(turrets.end(), stationary.begin(), stationary.end());
  for (const TurretController* turret : turrets) {
    SCOPED_TRACE(turret->Object().Name());
    for (const FeatureUnlockData* gate : {turret->criticalHitChanceUnlock, turret->slowingHitChanceUnlock,
                                          turret->piercingShotChanceUnlock, turret->explodingShotChanceUnlock}) {
      EXPECT_TRUE(listed(gate)) << (gate ? gate->Name() : "none");
    }
  }
  EXPECT_TRUE(listed(mounting->doubleBarrelTurretFeature));
  EXPECT_TRUE(listed(mounting->stationaryTurretsFeature));

  // An upgrade that raises an extra's chance or power is offered only once that extra rolls.
  const TurretController& t = *single;
  // Pairs each tuning value with the feature that gates it; chance and strength of one extra share
  // a gate. The values come from the single barrel turret, so the check covers the variables that
  // one uses.
  const std::vector<std::pair<const DataAsset*, const FeatureUnlockData*>> gated = {
      {t.criticalHitChance, t.criticalHitChanceUnlock}, {t.criticalHitDamage, t.criticalHitChanceUnlock},
      {t.slowingHitChance, t.slowingHitChanceUnlock},   {t.slowingHitPower, t.slowingHitChanceUnlock},
      {t.piercingShotChance, t.piercingShotChanceUnlock}, {t.explodingShotChance, t.explodingShotChanceUnlock}};
  std::vector<const DataAsset*> raised;
  for (const UpgradeData* upgrade : content.All<UpgradeData>()) {
    for (const Upgrade& effect : upgrade->Upgrades()) {
      for (const auto& [value, gate] : gated) {
        // Compared by address: an effect matches only if it changes the very variable the turret
        // reads.
        if (effect.UpgradableValue() != value) continue;
        raised.push_back(value);
        const auto& conditions = upgrade->featureUnlockConditions;
        EXPECT_TRUE(std::find(conditions.begin(), conditions.end(), gate) != conditions.end())
            << upgrade->Name() << " raises " << value->Name() << " without " << gate->Name();
      }
    }
  }
  // Without this the loop above would pass even if no upgrade touched these values.
  for (const auto& [value, gate] : gated) {
    EXPECT_TRUE(std::find(raised.begin(), raised.end(), value) != raised.end()) << "no upgrade raises " << value->Name();
  }
}

TEST_F(ShippedTurretTest, TheFlankGunsFaceAwayFromEachOtherAndFireOnlyAtAnAttackerOnTheirLine) {
  ASSERT_EQ(stationary.size(), 2u);
  for (const StationaryTurretController* flank : stationary) EXPECT_FALSE(flank->Object().ActiveInHierarchy());
  FeatureUnlockData* feature = Feature("stationaryTurretsFeature");
  ASSERT_NE(feature, nullptr);
  // Far enough that the guns outlast the resets that clear each case's shots.
  content.Find<IntVariable>("highestWave")->RuntimeValue = 60;
  feature->Unlock();
  EventManager::TriggerEvent(Event::OnFeatureUnlocked, EventParam(EventValue{static_cast<DataAsset*>(feature)}));
  for (const StationaryTurretController* flank : stationary) ASSERT_TRUE(flank->Object().ActiveInHierarchy());
  const Vector2 first = stationary[0]->Object().Right();
  const Vector2 second = stationary[1]->Object().Right();
  // For two unit vectors a dot product of -1 means opposite directions, as (1, 0) and (-1, 0)
  // give.
  EXPECT_NEAR(first.x * second.x + first.y * second.y, -1.0f, 1e-4f);

  // Which guns fire, over two of their waits, with one attacker at each place.
  struct Case {
    const char* name;
    Vector2 direction;  // from the Redoubt, at three units
    bool firstFires;
    bool secondFires;
  };
  // Swapping the coordinates and negating one turns the direction by a right angle: (1, 0) becomes
  // (0, -1), which is off both lines because the guns share one axis.
  const Case cases[] = {{"on the first gun's line", first, true, false},
                        {"on the second gun's line", second, false, true},
                        {"off both lines", {first.y, -first.x}, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& attacker = Attacker({c.direction.x * 3.0f, c.direction.y * 3.0f, 0.0f});
    bool fired[2] = {false, false};
    // An attack speed of 0.5, for example, means a wait of 2 seconds and 2 * 2 * 60 + 2 = 242
    // frames. The two extra frames make up for the cut to a whole number.
    const float wait = 1.0f / content.Find<FloatVariable>("stationaryTurretAttackSpeed")->RuntimeValue;
    for (int frame = 0; frame < static_cast<int>(wait * 2.0f * 60.0f) + 2; ++frame) {
      scene.RunFrame(1.0f / 60.0f);
      // Once true it stays true, so a shot that leaves the list before the loop ends still counts.
      for (int i = 0; i < 2; ++i) fired[i] = fired[i] || !stationary[i]->projectiles.empty();
    }
    EXPECT_EQ(fired[0], c.firstFires);
    EXPECT_EQ(fired[1], c.secondFires);
    // The attacker goes off first so that it is no target in the next case. The reset then empties
    // the projectile lists, as a leftover shot would count as fired there.
    attacker.SetActive(false);
    EventManager::TriggerEvent(Event::OnResetGame);
    for (const StationaryTurretController* flank : stationary) ASSERT_TRUE(flank->projectiles.empty());
  }
}

}  // namespace
}  // namespace redoubt
