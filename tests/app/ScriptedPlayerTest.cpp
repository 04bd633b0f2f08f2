#include "app/ScriptedPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "core/BoolVariable.h"
#include "platform/FaultyStorage.h"
#include "platform/Random.h"
#include "progression/missions/MissionData.h"
#include "progression/missions/MissionManager.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/currency/CurrencyData.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/upgrades/UpgradeData.h"
#include "progression/upgrades/UpgradeGroupData.h"
#include "progression/upgrades/UpgradeListData.h"
#include "tests/EngineState.h"
#include "tests/app/ReadFile.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;

// The hand-driven tests count in these frames: RunFrames(60) is one second of play.
constexpr float kFrame = 1.0f / 60.0f;

// What the loot's tap controller sees of the pointer each frame: every frame the pointer went
// down, where, and whether it went up again in between. A tap on an item picks it up, as the
// real controller does, by announcing OnLootPickedUp.
class PointerWatcher : public Component {
 public:
  struct Tap {
    Vector2 at;
    int frame;
  };

  explicit PointerWatcher(const Input& input) : input(input) {}

  // Tests clear this between steps, so an index counts from the last clear and not from the start
  // of the scene.
  std::vector<Tap> taps;
  // Counts frames and not presses, so a single tap held for three frames would give 3. That is
  // what tells a tap from a hold.
  int heldFrames = 0;
  int lifts = 0;
  // Switched off, taps are still recorded but nothing is picked up, so a test can count how often
  // the player tries again.
  bool pickUpOnTap = true;
  // Filled by DropLoot and not owned. Items stay listed after they are picked up, so a test that
  // destroys one has to take it out as well.
  std::vector<SceneObject*> field;

 protected:
  // Held frames and lifts are counted before the early return, because the finger goes up in a
  // frame where nothing goes down. The tap is recorded before the pick-up switch is looked at, so
  // it counts either way.
  void Update(float) override {
    ++frame;
    if (input.pointerPressed) ++heldFrames;
    if (input.pointerWentUp) ++lifts;
    if (!input.pointerWentDown) return;
    taps.push_back({input.pointerWorldPosition, frame});
    if (!pickUpOnTap) return;
    for (SceneObject* item : field) {
      // Only the X and Y distance matters, with 0.01 units of slack. Two items on the same spot
      // would both be picked up by one tap, so tests that count taps drop their items apart.
      if (Distance(item->Position().XY(), input.pointerWorldPosition) < 0.01f) {
        EventManager::TriggerEvent(Event::OnLootPickedUp, EventParam(EventValue{item}));
      }
    }
  }

 private:
  const Input& input;
  int frame = 0;
};

// As a cost modifier this doubles the price with each level bought: a base cost of 50 gives 50,
// 100, 200 and so on.
StatModifier Doubling() {
  StatModifier m;
  m.operationType = OperationType::Multiply;
  m.modifierType = ModifierType::Constant;
  m.valueModifier = 2.0f;
  return m;
}

// A bus, money, two upgrade lists (the second behind a feature) and a pointer of its own.
class ScriptedPlayerTest : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  // The bus goes into the scene first, ahead of the listener registered at the end. Both lists
  // have a feature of their own, but only openTab is unlocked, so whatever goes into lockedGroup
  // starts out of the player's reach.
  ScriptedPlayerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    money.value = &moneyAmount;
    watcher = &scene.CreateObject("Loot Pickup").AddComponent<PointerWatcher>(input);
    openList.upgradeGroups = {&openGroup};
    lockedList.upgradeGroups = {&lockedGroup};
    lockedList.featureUnlockData = &lockedTab;
    openTab.unlocked = true;
    openList.featureUnlockData = &openTab;
    // Kept in a member because the destructor needs the same listener again to unregister it.
    progressed = EventListener::FromCallable([this](const EventParam&) { ++unlockChecks; });
    EventManager::StartListening(Event::OnFeatureUnlockProgressed, progressed);
  }
  // The callback holds a pointer to the fixture, so it is unregistered here, while the scene and
  // the counter it increments still exist.
  ~ScriptedPlayerTest() override { EventManager::StopListening(Event::OnFeatureUnlockProgressed, progressed); }

  // Each upgrade lives in its own allocation, so the returned reference and the group's raw
  // pointer stay valid when the vector grows with later calls.
  UpgradeData& AddUpgrade(UpgradeGroupData& group, const std::string& name, int baseCost) {
    auto& upgrade = *upgrades.emplace_back(std::make_unique<UpgradeData>(name));
    upgrade.label = name;
    upgrade.currency = &money;
    upgrade.baseCost = baseCost;
    upgrade.costModifier = Doubling();
    group.upgrades.push_back(&upgrade);
    return upgrade;
  }

  // The player gets pointers to the fixture's own lists, money, multiplier and input. A test can
  // therefore change a balance or unlock a tab after this call and the player works with the new
  // value.
  ScriptedPlayer& AddPlayer(bool autoplay = true) {
    ScriptedPlayer::Definition definition;
    definition.autoplay = autoplay;
    definition.upgradeLists = {&openList, &lockedList};
    definition.purchaseMultiplier = &multiplier;
    definition.money = &money;
    definition.input = &input;
    player = &scene.CreateObject("Scripted Player").AddComponent<ScriptedPlayer>(definition);
    return *player;
  }

  // The drop is announced last, when tag, position and the watcher's list are complete, so a
  // listener that looks at the item during the event finds it finished. The tag is what separates
  // loot from other things on the field.
  SceneObject& DropLoot(Vector3 at, const std::string& tag = "Drop") {
    SceneObject& item = scene.CreateObject("Money Loot");
    item.SetTag(tag);
    item.SetPosition(at);
    watcher->field.push_back(&item);
    EventManager::TriggerEvent(Event::OnLootDropped, EventParam(EventValue{&item}));
    return item;
  }

  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) scene.RunFrame(kFrame);
  }

  // Gives one entry such as "turret 1" for each upgrade in the order they were added, whichever
  // group they belong to. One comparison then also shows that nothing else was bought.
  std::vector<std::string> Levels() const {
    std::vector<std::string> levels;
    for (const auto& upgrade : upgrades) levels.push_back(upgrade->Name() + " " + std::to_string(upgrade->Level));
    return levels;
  }

  Scene scene;
  Input input;
  DoubleVariable moneyAmount{"moneyAmount"};
  CurrencyData money{"Money"};
  IntVariable multiplier{"purchaseMultiplier"};
  FeatureUnlockData openTab{"openTab"};
  FeatureUnlockData lockedTab{"lockedTab"};
  UpgradeGroupData openGroup{"openGroup"};
  UpgradeGroupData lockedGroup{"lockedGroup"};
  UpgradeListData openList{"openList"};
  UpgradeListData lockedList{"lockedList"};
  std::vector<std::unique_ptr<UpgradeData>> upgrades;
  PointerWatcher* watcher = nullptr;
  ScriptedPlayer* player = nullptr;
  EventListener progressed;
  int unlockChecks = 0;
};

TEST_F(ScriptedPlayerTest, TapsEachItemOnceWhereItLiesForOneFrameAndLiftsTheFinger) {
  AddPlayer();
  DropLoot({2.0f, 3.0f, 0.0f});
  RunFrames(10);
  ASSERT_EQ(watcher->taps.size(), 1U);
  EXPECT_EQ(watcher->taps[0].at, (Vector2{2.0f, 3.0f}));
  EXPECT_EQ(watcher->heldFrames, 1) << "a tap, not a hold";
  EXPECT_EQ(watcher->lifts, 1);
  // The watcher's pick-up event is what takes the item out of the player's sight; the tap alone
  // would not.
  EXPECT_EQ(player->LootInSight(), 0U);

  // Two items landing together are both collected, one tap each.
  DropLoot({-1.0f, 0.5f, 0.0f});
  DropLoot({4.0f, -2.0f, 0.0f});
  RunFrames(10);
  ASSERT_EQ(watcher->taps.size(), 3U);
  // Either order of the two taps is accepted. If the first of them is not at the first item, the
  // indices swap and both positions are still checked.
  const bool inDropOrder = watcher->taps[1].at == Vector2{-1.0f, 0.5f};
  EXPECT_EQ(watcher->taps[inDropOrder ? 1 : 2].at, (Vector2{-1.0f, 0.5f}));
  EXPECT_EQ(watcher->taps[inDropOrder ? 2 : 1].at, (Vector2{4.0f, -2.0f}));
  // With nothing left to tap, the pointer is fully at rest, with no press or edge flag left
  // standing for other readers of the input.
  EXPECT_FALSE(input.pointerPressed || input.pointerWentDown || input.pointerWentUp);
}

TEST_F(ScriptedPlayerTest, TapsOnlyLootThatIsStillThereToBeTaken) {
  struct Case {
    const char* what;
    std::function<void(SceneObject&)> happen;  // after the drop, before the player's first tap
    std::size_t taps;
  };
  const std::vector<Case> cases = {
      {"an item nobody took is tapped again until it is", [](SceneObject&) {}, 3},
      {"picked up by someone else",
       [](SceneObject& item) { EventManager::TriggerEvent(Event::OnLootPickedUp, EventParam(EventValue{&item})); }, 0},
      {"gone after its minute",
       [](SceneObject& item) { EventManager::TriggerEvent(Event::OnLootDespawned, EventParam(EventValue{&item})); }, 0},
      {"returned to the pool by a reset", [](SceneObject& item) { item.SetActive(false); }, 0},
      {"destroyed",
       [this](SceneObject& item) {
         // DropLoot has just appended this item, so the last entry is the one to remove before the
         // object goes.
         watcher->field.pop_back();
         scene.Destroy(item);
       },
       0},
  };
  AddPlayer();
  watcher->pickUpOnTap = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    watcher->taps.clear();
    SceneObject& dropped = DropLoot({1.0f, 1.0f, 0.0f});
    // The reference is dead after the "destroyed" case, so the checks below go through a handle,
    // which can tell whether the object still exists.
    const ObjectHandle item = dropped.Handle();
    c.happen(dropped);
    // A tap takes one frame down and one frame up, so six frames have room for three taps on an
    // item that nobody takes.
    RunFrames(6);
    EXPECT_EQ(watcher->taps.size(), c.taps);
    // Only the untouched item and the one announced as taken or despawned can still be active
    // here. Announcing a pick-up makes the player forget it, so it is not tapped during the next
    // case.
    if (item && item.Get()->ActiveInHierarchy()) {
      EventManager::TriggerEvent(Event::OnLootPickedUp, EventParam(EventValue{item.Get()}));
    }
    // Lets a tap that is under way come to its end; the next case clears the record before it
    // counts.
    RunFrames(2);
  }
  // Something else tagged on the field is not loot.
  watcher->taps.clear();
  DropLoot({0.0f, 0.0f, 0.0f}, "Decal");
  RunFrames(6);
  EXPECT_TRUE(watcher->taps.empty());
}

TEST_F(ScriptedPlayerTest, OnceASecondBuysTheCheapestUpgradeOnOfferThroughItsBuyButton) {
  UpgradeData& turret = AddUpgrade(openGroup, "turret", 50);
  UpgradeData& range = AddUpgrade(openGroup, "range", 30);
  AddUpgrade(openGroup, "health", 500);
  AddUpgrade(lockedGroup, "shield", 5);  // cheapest, but its tab is locked
  UpgradeData& crit = AddUpgrade(openGroup, "crit", 10);
  // The upgrade is in the open list but has a condition of its own, so it is held back separately
  // from its tab. Unlocking lockedTab later releases both this one and the shield.
  crit.featureUnlockConditions = {&lockedTab};  // cheap, but not unlocked yet
  UpgradeData& capped = AddUpgrade(openGroup, "capped", 1);
  capped.maxUpgradeLevel = 1;
  capped.Level = 1;  // nothing left to buy
  moneyAmount.RuntimeValue = 100.0;
  AddPlayer();

  RunFrames(59);
  EXPECT_EQ(player->UpgradesBought(), 0) << "not before a second has passed";
  RunFrames(1);
  EXPECT_EQ(range.Level, 1);
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 70.0);
  EXPECT_EQ(unlockChecks, 1) << "bought as the buy button buys, which has unlock conditions looked at again";

  RunFrames(60);  // range now costs 60, turret 50
  EXPECT_EQ(turret.Level, 1);
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 20.0);

  // Ten more looks at the shop. The cheapest open offer is now range at 60, against a balance of
  // 20.
  RunFrames(600);  // nothing on offer is affordable any more
  EXPECT_EQ(player->UpgradesBought(), 2);
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 20.0);
  EXPECT_EQ(Levels(), (std::vector<std::string>{"turret 1", "range 1", "health 0", "shield 0", "crit 0", "capped 1"}));

  // Unlocking opens what was held back; money that arrives is spent the next second.
  lockedTab.unlocked = true;
  moneyAmount.RuntimeValue = 15.0;
  // Shield at 5 is the cheapest now, which leaves 10 of the 15.
  RunFrames(60);
  EXPECT_EQ(Levels(), (std::vector<std::string>{"turret 1", "range 1", "health 0", "shield 1", "crit 0", "capped 1"}));
  // Shield's second level costs 10, the same as crit, and the balance covers only one of them. The
  // tie is expected to go to crit, whose list comes first in the player's definition.
  RunFrames(60);
  EXPECT_EQ(crit.Level, 1);
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 0.0);
  // EXPECT_DOUBLE_EQ accepts a few rounding steps to either side of zero, so this line rules out a
  // balance just below it.
  EXPECT_GE(moneyAmount.RuntimeValue, 0.0);
}

TEST_F(ScriptedPlayerTest, BuysWhatTheMultiplierBuysAndNeverMoreThanCanBePaid) {
  UpgradeData& damage = AddUpgrade(openGroup, "damage", 1);  // levels cost 1, 2, 4, 8 ...
  multiplier.RuntimeValue = PricedItem::kMultiplierX10;      // ten levels: 1023
  // One short of 1 + 2 + 4 + ... + 512 = 1023. The player must buy nothing at all rather than the
  // nine levels it could pay for.
  moneyAmount.RuntimeValue = 1022.0;
  AddPlayer();
  RunFrames(120);
  EXPECT_EQ(damage.Level, 0);
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 1022.0);
  moneyAmount.RuntimeValue = 1023.0;
  RunFrames(60);
  EXPECT_EQ(damage.Level, 10);
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 0.0);
}

TEST_F(ScriptedPlayerTest, WithoutAutoplayItOnlyWatches) {
  AddUpgrade(openGroup, "damage", 1);
  moneyAmount.RuntimeValue = 100.0;
  AddPlayer(false);
  DropLoot({1.0f, 1.0f, 0.0f});
  // Three seconds, long enough for several taps and three purchases if the player were acting.
  RunFrames(180);
  EXPECT_TRUE(watcher->taps.empty());
  EXPECT_EQ(player->UpgradesBought(), 0);
  EXPECT_DOUBLE_EQ(moneyAmount.RuntimeValue, 100.0);
}

// The real game, headless, on the shipped content.
class ScriptedRun : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;

  Options RunOptions(bool autoplay, const fs::path& report) const {
    Options options;
    options.headless = true;
    // Two full minutes and a half: progress is due at 60 and 120 seconds, and the run ends well
    // before a third line.
    options.seconds = 150.0;
    options.seed = 1;
    options.autoplay = autoplay;
    options.reportPath = report.string();
    options.dataDirectory = (folder / "data").string();
    return options;
  }

  // A newline at the end of the text adds no empty last entry, so a header and two rows count as
  // exactly three lines.
  static std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  testing::ScratchFolder scratch;
  const fs::path folder = scratch.Path();
  FakeClock clock;
};

TEST_F(ScriptedRun, WritesAProgressLineEveryGameMinuteToTheLogAndTheReport) {
  // Both passes share one data directory, so the second may find what the first left there. Its
  // rows must still start at 60, counted from the start of the run.
  for (const bool autoplay : {true, false}) {
    SCOPED_TRACE(autoplay ? "autoplay" : "report only");
    const fs::path report = folder / (autoplay ? "autoplay.csv" : "watch.csv");
    LogCapture log;
    ASSERT_EQ(RunHeadless(RunOptions(autoplay, report), clock), 0);
    const auto rows = Lines(ReadFile(report));
    ASSERT_EQ(rows.size(), 3U) << ReadFile(report);
    EXPECT_EQ(rows[0], ScriptedPlayer::reportHeader);
    // rfind with position 0 can match only at the very start, which makes this a test for the
    // row's prefix.
    EXPECT_EQ(rows[1].rfind("60,", 0), 0U) << rows[1];
    EXPECT_EQ(rows[2].rfind("120,", 0), 0U) << rows[2];
    for (const std::string& row : {rows[1], rows[2]}) {
      const std::string header = ScriptedPlayer::reportHeader;
      // Equal numbers of commas mean that the row has as many columns as the header.
      EXPECT_EQ(std::count(row.begin(), row.end(), ','), std::count(header.begin(), header.end(), ',')) << row;
    }
    EXPECT_EQ(log.Count("Progress at "), 2);
    EXPECT_TRUE(log.Contains("Progress at 60 s: wave "));
    EXPECT_TRUE(log.Contains("Progress at 120 s: wave "));
    EXPECT_TRUE(log.Contains(", Redoubt health "));
  }
}

// The run plays to its end, and then tells the shell that it could not write what it was asked to.
TEST_F(ScriptedRun, AReportThatCannotBeWrittenIsSaidOnceAndTheRunGoesOn) {
  LogCapture log;
  EXPECT_EQ(RunHeadless(RunOptions(true, folder / "no such folder" / "report.csv"), clock), 1);
  EXPECT_EQ(log.Count("cannot be written"), 1);
  EXPECT_EQ(log.Count("Progress at "), 2);
}

// The shipped game's missions window, as the scripted player meets it.
class ScriptedMissions : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  // The random numbers are seeded before anything is built, so choices drawn from them repeat from
  // run to run. The content has to be loaded before Build, which takes its store. Failures are
  // reported with EXPECT because GoogleTest's ASSERT macros cannot be used in a constructor.
  ScriptedMissions() {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage, true});
    EXPECT_TRUE(built.Ok()) << built.Message();
    player = &game.AddScriptedPlayer(scene, true, "");
    RunSeconds(0.5);
  }

  // The frame count is rounded to the nearest whole number. kFrame as a float is slightly more
  // than 1/60, so 0.5 seconds comes to just under 30 frames and plain truncation would run 29. The
  // fake clock moves by the same step before each frame, which keeps it level with the scene.
  void RunSeconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  // Only the progress is set by hand; the mission works out its own status from it in
  // UpdateStatus.
  void Finish(MissionData& mission) {
    mission.CurrentProgress = mission.targetValue;
    mission.UpdateStatus();
  }
  MissionManager& Manager() { return *scene.FindComponent<MissionManager>(); }
  double Stars() { return content.store.Find<CurrencyData>("Stars")->Value()->RuntimeValue; }
  // The window object's first child is the panel that is switched on and off, so its own active
  // flag tells whether the window is open.
  SceneObject& MissionsPanel() { return *scene.FindByName("Missions Window")->Children().front(); }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
  ScriptedPlayer* player = nullptr;
};

// A finished mission lights the menu's marker; within a second the player opens the window,
// collects every finished entry of both tabs and the all-daily bonus they complete, leaves the
// rest, and closes the window again.
TEST_F(ScriptedMissions, CollectsEveryFinishedMissionAndTheAllDailyBonusAndClosesTheWindow) {
  const std::vector<MissionData*> today = Manager().TodaysDailyMissions();
  ASSERT_EQ(today.size(), 3U);
  MissionData& first = *content.store.Find<MissionData>("lifetimeKills1");
  MissionData& unfinished = *content.store.Find<MissionData>("lifetimeWaves1");
  double rewards = first.rewardAmount;
  for (MissionData* mission : today) {
    Finish(*mission);
    rewards += mission->rewardAmount;
  }
  Finish(first);
  Manager().newIconMenuPanel->SetActive(true);
  // The all-daily bonus: the authored 10 stars, not doubled, since a new game has double
  // resources off.
  ASSERT_FALSE(content.store.Find<BoolVariable>("doubleResources")->RuntimeValue);
  const double bonus = 10.0;
  const double before = Stars();

  RunSeconds(1.1);
  for (MissionData* mission : today) EXPECT_TRUE(mission->RewardCollected()) << mission->Name();
  EXPECT_TRUE(first.RewardCollected());
  EXPECT_FALSE(unfinished.RewardCollected());
  EXPECT_TRUE(content.store.Find<BoolVariable>("allDailyMissionRewardCollected")->RuntimeValue);
  EXPECT_DOUBLE_EQ(Stars() - before, rewards + bonus);
  EXPECT_EQ(player->MissionRewardsCollected(), 5);
  RunSeconds(0.5);
  EXPECT_FALSE(MissionsPanel().ActiveSelf()) << "the window is closed again";

  // Nothing is ready: the next look finds nothing and pays nothing.
  EXPECT_EQ(player->CollectMissions(), 0);
  EXPECT_DOUBLE_EQ(Stars() - before, rewards + bonus);
}

// A window that is open or on its way out is left alone: the missions window waits for it,
// and neither window is left hanging behind the other.
TEST_F(ScriptedMissions, WaitsForAnotherWindowToCloseBeforeOpeningTheMissions) {
  MissionData& mission = *content.store.Find<MissionData>("lifetimeKills1");
  Finish(mission);
  Manager().newIconMenuPanel->SetActive(true);
  // This event brings up the prestige window, which is then in the way when the player's next look
  // comes.
  EventManager::TriggerEvent(Event::OnResetGame);
  RunSeconds(1.1);
  EXPECT_FALSE(mission.RewardCollected()) << "the prestige window is open";
  // The player collects the medals, the window closes, and the missions come next.
  RunSeconds(2.0);
  EXPECT_TRUE(mission.RewardCollected());
  RunSeconds(0.5);
  EXPECT_FALSE(MissionsPanel().ActiveSelf());
  // Checked along with the missions panel, because a window left open underneath would not show in
  // the collected reward.
  EXPECT_FALSE(scene.FindByName("Prestige Window")->Children().front()->ActiveSelf());
}

}  // namespace
}  // namespace redoubt
