// Research on the game's own scene and shipped content against the fake wall clock: research
// that finishes while the game is closed, and a clock that the player moves back, forward by
// years, or into another time zone between two starts.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "progression/currency/CurrencyData.h"
#include "progression/pricing/PricedItem.h"
#include "progression/research/ResearchData.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// Starts research through the event bus and checks its level, queue and progress as fake time
// passes. Running frames moves the game and the wall clock together, while moving the clock alone
// stands for time away or a changed system clock. Storage and clock are created outside the game
// object, so one game can save on quitting and another can load from the same folder at a
// different time. The checks stop just short of a finishing time and then step just past it.
constexpr float kFrame = 1.0f / 60.0f;

// One process's worth of game on an in-memory data folder.
struct Game {
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  Game(FaultyStorage& storage, FakeClock& clock) : clock(clock) {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    finished = EventListener::FromCallable([this](const EventParam& p) {
      if (auto* item = p.GetAsset<ResearchData>(0)) finishes.push_back(item->Name());
    });
    EventManager::StartListening(Event::OnResearchFinished, finished);
  }
  ~Game() {
    EventManager::StopListening(Event::OnResearchFinished, finished);
  }

  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }
  // Frames of game time; the wall clock moves with them.
  void RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  // Sets the balance to the given amount instead of adding to it, then asks for the research over
  // the bus. The item is returned even when the request is refused, so callers check its state
  // themselves.
  ResearchData& Start(const char* name, double resources, int state = PricedItem::kMultiplierX1) {
    Get<CurrencyData>("Research Resource").Value()->RuntimeValue = resources;
    ResearchData& item = Get<ResearchData>(name);
    EventManager::TriggerEvent(Event::OnResearchQueued,
                               EventParam(std::vector<EventValue>{static_cast<DataAsset*>(&item), std::int32_t{state}}));
    return item;
  }
  void Quit() { scene.NotifyApplicationQuit(); }

  FakeClock& clock;
  GameContent content;
  GameScene game;
  Scene scene;
  EventListener finished;
  std::vector<std::string> finishes;
};

// Googletest makes a new fixture for each test. Tests that loop over cases create their own folder
// and clock inside the loop, so that no case loads the save of another.
class ResearchScenario : public ::testing::Test {
 protected:
  FaultyStorage storage;
  FakeClock clock;
};

// Shot Velocity: 3 research resources for the first level, 2 more for each after; 30 s for a
// level plus 5 s for each level reached, so one level takes 35 s and ten take 10 x 80 = 800 s.
constexpr const char* kItem = "shotVelocityResearch";

TEST_F(ResearchScenario, StartingPaysQueuesTheLevelsAndDeliversThemOnceTheirTimeHasPassed) {
  Game game(storage, clock);
  // A reference to the live balance, so later checks see what each start charged.
  auto& resources = game.Get<CurrencyData>("Research Resource").Value()->RuntimeValue;
  const float speed = game.Get<FloatVariable>("turretProjectileSpeed").RuntimeValue;
  ResearchData& item = game.Start(kItem, 10.0);
  ASSERT_TRUE(item.researchInProgress);
  EXPECT_EQ(item.numResearchQueued, 1);
  EXPECT_EQ(resources, 7.0);
  // A second start while the first runs is refused and costs nothing.
  game.Start(kItem, 10.0);
  // Start put the balance back to 10, and an accepted request would have left 7.
  EXPECT_EQ(resources, 10.0);
  EXPECT_EQ(item.numResearchQueued, 1);

  // 34 of the 35 seconds, so the research must still be running; the two seconds after it pass the
  // end with room for rounding in the summed frames.
  game.RunFrames(34 * 60);
  EXPECT_TRUE(item.researchInProgress);
  EXPECT_NEAR(item.ResearchProgress(), 34.0f / 35.0f, 1e-3f);
  game.RunFrames(2 * 60);
  EXPECT_FALSE(item.researchInProgress);
  EXPECT_EQ(item.Level, 1);
  EXPECT_EQ(item.numResearchQueued, 0);
  EXPECT_FLOAT_EQ(game.Get<FloatVariable>("turretProjectileSpeed").RuntimeValue, speed + 1.0f);
  EXPECT_EQ(game.finishes, std::vector<std::string>{kItem});
}

// The multiplier state comes from the settings file; one no control can set starts nothing
// and takes nothing, where the default of the other purchases would have bought one level.
TEST_F(ResearchScenario, AnUnknownMultiplierStateStartsNoResearchAndCostsNothing) {
  Game game(storage, clock);
  auto& resources = game.Get<CurrencyData>("Research Resource").Value()->RuntimeValue;
  for (int state : {4, 99, -1}) {
    SCOPED_TRACE(state);
    ResearchData& item = game.Start(kItem, 10.0, state);
    EXPECT_FALSE(item.researchInProgress);
    EXPECT_EQ(item.numResearchQueued, 0);
    EXPECT_EQ(resources, 10.0);
  }
}

TEST_F(ResearchScenario, ResearchFinishesWhileTheGameIsClosed) {
  struct Case {
    const char* what;
    double closedSeconds;
    bool doneOnLoad;
  };
  // Ten levels take 800 s: 900 s away covers them all, 300 s does not.
  for (const Case& c : {Case{"closed longer than the research", 900.0, true},
                        Case{"closed for part of it", 300.0, false}}) {
    SCOPED_TRACE(c.what);
    FaultyStorage folder;
    FakeClock wall;
    {
      Game first(folder, wall);
      // The ten levels cost 3 + 5 + ... + 21 = 120, which 200 covers.
      ResearchData& item = first.Start(kItem, 200.0, PricedItem::kMultiplierX10);
      ASSERT_EQ(item.numResearchQueued, 10);
      first.RunFrames(60);
      first.Quit();
    }
    wall.Advance(Duration(c.closedSeconds));
    Game second(folder, wall);
    second.RunFrames(1);
    ResearchData& item = second.Get<ResearchData>(kItem);
    EXPECT_EQ(item.researchInProgress, !c.doneOnLoad);
    EXPECT_EQ(item.Level, c.doneOnLoad ? 10 : 0);
    // Ten levels queued together finish with one event, not ten.
    EXPECT_EQ(second.finishes.size(), c.doneOnLoad ? 1u : 0u);
    if (!c.doneOnLoad) {
      EXPECT_EQ(item.numResearchQueued, 10);
      // One second played before quitting plus 300 s away gives 301 / 800, about 0.376.
      EXPECT_NEAR(item.ResearchProgress(), (1.0f + 300.0f) / 800.0f, 2e-3f);
      // 301 + 498 = 799 s, one short of the end; two more seconds reach 801.
      second.RunFrames(498 * 60);
      EXPECT_TRUE(item.researchInProgress) << "the wait is the one that was left";
      second.RunFrames(2 * 60);
      EXPECT_EQ(item.Level, 10);
    }
    // Compared with the asset's initial value, so level effects that were lost or applied twice on
    // loading would show.
    EXPECT_FLOAT_EQ(second.Get<FloatVariable>("turretProjectileSpeed").RuntimeValue,
                    second.Get<FloatVariable>("turretProjectileSpeed").InitialValue + (item.Level > 0 ? 10.0f : 0.0f));
  }
}

TEST_F(ResearchScenario, AClockSetBackNeitherTakesProgressAwayNorLosesTheResearch) {
  Game game(storage, clock);
  ResearchData& item = game.Start(kItem, 10.0);
  game.RunFrames(10 * 60);
  const float before = item.ResearchProgress();
  // One day back, which puts the recorded start in the future of the clock.
  clock.Set(clock.Now() + Duration(-86400.0));
  game.RunFrames(1);
  EXPECT_TRUE(item.researchInProgress);
  EXPECT_GE(item.ResearchProgress(), before);
  EXPECT_GE(item.elapsedResearchDuration, 0.0f);
  // What was done stays done: the rest of the 35 s, not a day and 35 s.
  game.RunFrames(24 * 60);
  EXPECT_TRUE(item.researchInProgress);
  game.RunFrames(2 * 60);
  EXPECT_EQ(item.Level, 1);
  EXPECT_EQ(game.finishes.size(), 1u);
}

TEST_F(ResearchScenario, AClockSetBackWhileTheGameIsClosedRestartsTheWaitInsteadOfLosingIt) {
  {
    Game first(storage, clock);
    first.Start(kItem, 10.0);
    first.RunFrames(60);
    first.Quit();
  }
  // The saved start now lies about 30 days ahead of the clock.
  clock.Set(clock.Now() + Duration(-30.0 * 86400.0));
  Game second(storage, clock);
  second.RunFrames(1);
  ResearchData& item = second.Get<ResearchData>(kItem);
  ASSERT_TRUE(item.researchInProgress);
  // Exactly zero: the second played before quitting is not kept, and the full 35 s count from the
  // load.
  EXPECT_EQ(item.ResearchProgress(), 0.0f);
  second.RunFrames(36 * 60);
  EXPECT_EQ(item.Level, 1) << "finished one research time after the load, not a month later";
}

TEST_F(ResearchScenario, AClockSetForwardByYearsCompletesWhatIsDue) {
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "while closed" : "while playing");
    FaultyStorage folder;
    FakeClock wall;
    Game first(folder, wall);
    first.Start(kItem, 200.0, PricedItem::kMultiplierX10);
    first.RunFrames(1);
    if (closed) first.Quit();
    // About 1.26 billion seconds against the 800 needed.
    wall.Set(wall.Now() + Duration(40.0 * 365.25 * 86400.0));
    if (!closed) {
      // A single frame has to deliver all ten levels when the jump happens during play.
      first.RunFrames(1);
      EXPECT_EQ(first.Get<ResearchData>(kItem).Level, 10);
      continue;
    }
    Game second(folder, wall);
    second.RunFrames(1);
    EXPECT_EQ(second.Get<ResearchData>(kItem).Level, 10);
    EXPECT_FALSE(second.Get<ResearchData>(kItem).researchInProgress);
  }
}

TEST_F(ResearchScenario, ATimeZoneChangeBetweenTwoStartsNeitherGainsNorLosesTime) {
  // Offsets in minutes. Comparing local times would misjudge the wait by hours: 300 minutes are
  // 18000 s, far more than the 35 s of this research.
  for (const int offsetMinutes : {300, -300, 60}) {
    SCOPED_TRACE(offsetMinutes);
    FaultyStorage folder;
    FakeClock wall;
    {
      Game first(folder, wall);
      first.Start(kItem, 10.0);
      first.RunFrames(10 * 60);
      first.Quit();
    }
    // The same instant seen from another zone, five seconds on: 15 s of the 35 s are done.
    wall.Set(DateTime{(wall.Now() + Duration(5.0)).utc, offsetMinutes});
    Game second(folder, wall);
    second.RunFrames(1);
    ResearchData& item = second.Get<ResearchData>(kItem);
    ASSERT_TRUE(item.researchInProgress);
    // 10 s played and 5 s away; with 19 s more it stands at 34, and two further seconds finish it.
    EXPECT_NEAR(item.elapsedResearchDuration, 15.0f, 0.1f);
    second.RunFrames(19 * 60);
    EXPECT_TRUE(item.researchInProgress);
    second.RunFrames(2 * 60);
    EXPECT_EQ(item.Level, 1);
  }
}

// A saved start that cannot be read (a hand-edited or damaged save) keeps the paid levels: the
// wait starts again from the load instead of the research being dropped.
TEST_F(ResearchScenario, AnUnreadableSavedStartRestartsTheWaitAndKeepsThePaidLevels) {
  FaultyStorage folder;
  FakeClock wall;
  {
    Game first(folder, wall);
    ASSERT_EQ(first.Start(kItem, 200.0, PricedItem::kMultiplierX10).numResearchQueued, 10);
    first.RunFrames(60);
    first.Quit();
  }
  // Each save file that exists is changed, so no readable start is left in the other one.
  for (const char* file : {"saveData.txt", "autoSaveData.txt"}) {
    std::string text;
    if (!folder.Exists(file) || !folder.Read(file, text).ok) continue;
    const std::string key = "\"researchStart\": \"";
    for (std::size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + 1)) {
      const std::size_t from = at + key.size();
      // Replaces only the characters between the quotes, so the rest of the save keeps its form.
      // The search then continues behind this key and reaches the start of every research in the
      // file.
      text.replace(from, text.find('"', from) - from, "not a date");
    }
    ASSERT_TRUE(folder.Write(file, text).ok);
  }
  // Longer than the 800 s of the ten levels, so counting the time away would have finished them;
  // level 0 below shows that it was not counted.
  wall.Advance(Duration(5000.0));
  Game second(folder, wall);
  second.RunFrames(1);
  ResearchData& item = second.Get<ResearchData>(kItem);
  EXPECT_TRUE(item.researchInProgress);
  EXPECT_EQ(item.numResearchQueued, 10);
  EXPECT_EQ(item.Level, 0) << "time away is not counted from a start nobody can read";
  // One second more than the full wait, counted from the load.
  second.RunFrames(801 * 60);
  EXPECT_EQ(item.Level, 10);
}

}  // namespace
}  // namespace redoubt
