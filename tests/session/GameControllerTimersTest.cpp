// The session's two timers, the autosave and the time-played report, over minutes of play.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "progression/statistics/StatisticsData.h"
#include "progression/statistics/StatisticsGroupData.h"
#include "progression/statistics/StatisticsGroupListData.h"
#include "progression/statistics/StatisticsManager.h"
#include "tests/session/SessionFixture.h"

namespace redoubt {
namespace {

using testing::SessionAssets;
using testing::SessionScene;

// A quarter of a second is exact in binary: sixty seconds of such frames add up to exactly 60,
// so the frame on which a timer falls due is known.
constexpr float kQuarter = 0.25f;

void RunFrames(SessionAssets& assets, SessionScene& run, int frames, float frameTime) {
  for (int i = 0; i < frames; ++i) {
    assets.clock.Advance(Duration(static_cast<double>(frameTime)));
    run.scene.RunFrame(frameTime);
  }
}

// The frame numbers of every save while it lives.
class AutosaveFrames {
 public:
  explicit AutosaveFrames(Scene& scene)
      : listener(EventListener::FromCallable(
            [this, &scene](const EventParam&) { frames.push_back(scene.GetTime().frameCount); })) {
    EventManager::StartListening(Event::OnSaveGame, listener);
  }
  ~AutosaveFrames() { EventManager::StopListening(Event::OnSaveGame, listener); }

  std::vector<std::int64_t> frames;

 private:
  EventListener listener;
};

TEST(GameControllerTimers, AnAutosaveFallsOnTheFrameThatCompletesEachMinuteAndNoOther) {
  SessionAssets assets;
  SessionScene run(assets);
  AutosaveFrames saves(run.scene);
  RunFrames(assets, run, 239, kQuarter);
  EXPECT_TRUE(saves.frames.empty());
  EXPECT_FALSE(assets.storage.File("autoSaveData.txt"));
  RunFrames(assets, run, 1, kQuarter);  // 240 quarters: exactly 60 s
  EXPECT_TRUE(assets.storage.File("autoSaveData.txt"));

  RunFrames(assets, run, 4 * 240, kQuarter);
  EXPECT_EQ(saves.frames, (std::vector<std::int64_t>{240, 480, 720, 960, 1200}));
  EXPECT_FALSE(assets.storage.File("saveData.txt")) << "autosaves go to the autosave file";
}

TEST(GameControllerTimers, AtSixtyFramesASecondAutosavesComeOncePerMinute) {
  SessionAssets assets;
  SessionScene run(assets);
  AutosaveFrames saves(run.scene);
  run.Run(assets, 5.0 * 60.0 + 30.0);
  ASSERT_EQ(saves.frames.size(), 5u);
  std::int64_t previous = 0;
  for (const std::int64_t frame : saves.frames) {
    // A minute of 1/60 s frames in single precision may need one frame more.
    EXPECT_GE(frame - previous, 3600);
    EXPECT_LE(frame - previous, 3601);
    previous = frame;
  }
}

// The counters as the statistics manager keeps them, fed by the real reports.
struct TimePlayedStatistics {
  DoubleVariable active{"Time Played Active"};
  DoubleVariable thisPrestigeActive{"Time Played This Prestige Active"};
  StatisticsData activeStatistic{"Time Played Active Statistic"};
  StatisticsData thisPrestigeActiveStatistic{"Time Played This Prestige Active Statistic"};
  StatisticsGroupData group{"Time Played Statistics"};
  StatisticsGroupListData groups{"statisticsGroupsList"};

  TimePlayedStatistics() {
    activeStatistic.label = active.Name();
    activeStatistic.stat = &active;
    thisPrestigeActiveStatistic.label = thisPrestigeActive.Name();
    thisPrestigeActiveStatistic.stat = &thisPrestigeActive;
    group.statistics = {&activeStatistic, &thisPrestigeActiveStatistic};
    groups.statisticsGroups = {&group};
  }
};

TEST(GameControllerTimers, TimePlayedGrowsByOneSecondForEverySecondPlayed) {
  SessionAssets assets;
  TimePlayedStatistics statistics;
  SessionScene run(assets);
  run.scene.CreateObject("Statistics Manager").AddComponent<StatisticsManager>(
      StatisticsManager::Definition{.statisticsGroupsList = &statistics.groups});

  RunFrames(assets, run, 4 * 10, kQuarter);
  EXPECT_EQ(statistics.active.RuntimeValue, 10.0);
  EXPECT_EQ(statistics.thisPrestigeActive.RuntimeValue, 10.0);

  // At the game's own frame rate a report comes every 60 or 61 frames and carries what has
  // passed; the part of a second since the last report is still to come.
  run.Run(assets, 110.0);
  EXPECT_NEAR(statistics.active.RuntimeValue, 120.0, 1.05);
  EXPECT_LE(statistics.active.RuntimeValue, 120.0 + 1e-3);
  EXPECT_EQ(statistics.thisPrestigeActive.RuntimeValue, statistics.active.RuntimeValue);
}

}  // namespace
}  // namespace redoubt
