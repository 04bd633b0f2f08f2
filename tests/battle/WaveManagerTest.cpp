/*
 * A wave manager is driven through its methods and through bus events, and what it sends out is
 * written as short text lines into one log. Analytics reports go into the same log, so comparing
 * lines checks content and order at once. The tests cover starting a wave, its size, completing it
 * with auto advance on or off, the reset and resume cycle, and the link that forwards calls to the
 * manager. Most of them clear the log after the setup, so that positions in it count from the
 * action under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "battle/attackers/waves/WaveManager.h"
#include "core/BoolVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/interfaces/IAnalytics.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {
namespace {

// Writes each report into the same log as the events, so the order of the two shows.
struct RecordingAnalytics : IAnalytics {
  // The views are copied into strings because the log outlives the call.
  void CustomEvent(std::string_view eventName, std::string_view key, int value) override {
    log->push_back("report " + std::string(eventName) + " " + std::string(key) + "=" + std::to_string(value));
  }
  // Has to be set before the first report, since CustomEvent uses it without a check.
  std::vector<std::string>* log = nullptr;
};

// A bus, the wave values and the manager; every event it raises is written down with the
// elements a reader of it needs.
struct WaveManagerScene {
  // The listeners are registered before the manager is created, so nothing it raises from then on
  // is missed. The listeners and the analytics hold pointers into this object, so it must not be
  // moved.
  explicit WaveManagerScene(int wave = 1, bool autoAdvance = true) {
    currentWave.RuntimeValue = wave;
    waveAutoAdvance.RuntimeValue = autoAdvance;
    maxWaveAllTime.RuntimeValue = 1;
    analytics.log = &log;
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    // The four numbers are wave, highest wave, attackers in the wave and kills.
    Record(Event::OnWaveProgressChanged, [](const EventParam& p) {
      return "progress " + Ints(p, 4);
    });
    // The three numbers are wave, attackers in the wave and kills. The fourth element is a bool,
    // hence the separate read, and adds " pre" when attackers are to be placed ahead.
    Record(Event::OnNewWaveStarted, [](const EventParam& p) {
      return "started " + Ints(p, 3) + (p.Get<bool>(3) ? " pre" : "");
    });
    // This event is expected to come without a payload, so one that has a payload gets a different
    // line and fails the comparison.
    Record(Event::OnFeatureUnlockProgressed, [](const EventParam& p) {
      return std::string(p.HasParameters() ? "unlock with payload" : "unlock");
    });
    Record(Event::OnFloatingMessageDispatched, [](const EventParam& p) { return "message " + p.Get<std::string>(0); });
    Record(Event::OnStatChanged, [](const EventParam& p) {
      return "stat " + p.Get<std::string>(0) + " " + std::to_string(p.Get<std::int32_t>(1));
    });
    manager = &scene.CreateObject("Wave Manager")
                   .AddComponent<WaveManager>(WaveManager::Definition{.currentWave = &currentWave,
                                                                      .waveAttackerProgress = &progress,
                                                                      .maxWaveAllTime = &maxWaveAllTime,
                                                                      .waveAutoAdvance = &waveAutoAdvance,
                                                                      .analytics = &analytics});
  }

  // Joins the first count elements with commas, so 7, 1, 10 and 0 become "7,1,10,0". Those
  // elements have to be 32-bit integers.
  static std::string Ints(const EventParam& p, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += (i ? "," : "") + std::to_string(p.Get<std::int32_t>(i));
    return text;
  }

  // Registers a listener that turns the event into one log line. The describe callable is copied
  // into it, because it runs long after this call has returned.
  template <class Describe>
  void Record(Event event, Describe describe) {
    listeners.push_back(EventListener::FromCallable([this, describe](const EventParam& p) {
      log.push_back(describe(p));
    }));
    EventManager::StartListening(event, listeners.back());
  }

  // Raises one kill event per attacker, with a newly created object as payload. The kills are
  // counted by the manager; nothing is spawned or destroyed here.
  void Kill(int times) {
    for (int i = 0; i < times; ++i) EventManager::TriggerEvent(Event::OnAttackerKilled, EventParam(EventValue(&scene.CreateObject("x"))));
  }

  Scene scene;
  IntVariable currentWave{"currentWave"};
  IntVariable progress{"waveAttackerProgress"};
  IntVariable maxWaveAllTime{"highestWave"};
  BoolVariable waveAutoAdvance{"waveAutoAdvance"};
  RecordingAnalytics analytics;
  std::vector<EventListener> listeners;
  std::vector<std::string> log;
  WaveManager* manager = nullptr;
};

TEST(WaveManager, StartingAWaveAnnouncesItInTheFixedOrderAndReportsItLast) {
  WaveManagerScene waves(7);
  waves.progress.RuntimeValue = 4;  // a loaded game restarts its wave from the beginning
  waves.manager->StartNewWave(true);
  // The progress payload still carries the old maximum: the maximum is raised after it.
  EXPECT_EQ(waves.log, (std::vector<std::string>{"progress 7,1,10,0", "started 7,10,0 pre", "unlock",
                                                 "message Wave 7", "report Wave Reached wave=7"}));
  EXPECT_EQ(waves.maxWaveAllTime.RuntimeValue, 7);
}

TEST(WaveManager, WaveSizeGrowsByTwoEveryFiftyWaves) {
  // The size is 10 plus 2 for each full 50 waves: 49 / 50 is 0 and gives 10, 50 / 50 is 1 and
  // gives 12, and 149 / 50 is 2 and gives 14. The pairs sit on both sides of the steps.
  for (const auto& [wave, size] : std::vector<std::pair<int, int>>{{1, 10}, {49, 10}, {50, 12}, {99, 12}, {100, 14}, {149, 14}}) {
    WaveManagerScene waves(wave);
    waves.manager->StartNewWave(false);
    EXPECT_EQ(waves.manager->GetWaveAttackerCount(), size) << "wave " << wave;
  }
}

TEST(WaveManager, TheLastKillOfAWaveAdvancesAndStartsTheNextOne) {
  WaveManagerScene waves(1);
  waves.manager->StartNewWave(false);
  waves.log.clear();
  // One short of the wave's 10 attackers. Each of these kills adds exactly one progress line,
  // which is why the log holds nine.
  waves.Kill(9);
  EXPECT_EQ(waves.log.back(), "progress 1,1,10,9");
  EXPECT_EQ(waves.log.size(), 9u);
  EXPECT_FALSE(waves.manager->AllAttackersThisWaveHaveBeenDefeated());
  waves.log.clear();
  waves.Kill(1);
  EXPECT_EQ(waves.currentWave.RuntimeValue, 2);
  // Stops the test before the first four lines are copied out, which would run past the end of a
  // shorter log.
  ASSERT_GE(waves.log.size(), 4u);
  // The last kill adds no line for 10 of 10: both stats come first, then the start of wave 2 with
  // its kills back at 0. The progress line still shows the highest wave as 1.
  EXPECT_EQ(std::vector<std::string>(waves.log.begin(), waves.log.begin() + 4),
            (std::vector<std::string>{"stat Waves Advanced 1", "stat Waves Completed 1",
                                      "progress 2,1,10,0", "started 2,10,0"}));
  EXPECT_EQ(waves.maxWaveAllTime.RuntimeValue, 2);
}

TEST(WaveManager, WithAutoAdvanceOffACompletedWaveIsPlayedAgainAndOnlyCountsAsCompleted) {
  WaveManagerScene waves(7, false);
  waves.manager->StartNewWave(false);
  waves.log.clear();
  waves.Kill(10);
  EXPECT_EQ(waves.currentWave.RuntimeValue, 7);
  ASSERT_GE(waves.log.size(), 11u);
  EXPECT_EQ(waves.log[8], "progress 7,7,10,9");
  EXPECT_EQ(waves.log[9], "stat Waves Completed 1");
  EXPECT_EQ(waves.log[10], "progress 7,7,10,0");
  EXPECT_EQ(waves.progress.RuntimeValue, 0);
}

TEST(WaveManager, AfterAResetKillsAreIgnoredUntilTheGameResumesWithTheNewRunsWave) {
  WaveManagerScene waves(30);
  waves.manager->StartNewWave(false);
  waves.Kill(3);
  EventManager::TriggerEvent(Event::OnResetGame);
  // Enough kills for two whole waves, so a manager that still counted would have changed both the
  // progress and the wave.
  waves.Kill(20);
  EXPECT_EQ(waves.progress.RuntimeValue, 3);
  EXPECT_EQ(waves.currentWave.RuntimeValue, 30);
  waves.currentWave.RuntimeValue = 1;  // the prestige sets the starting wave
  waves.log.clear();
  EventManager::TriggerEvent(Event::OnGameResumed);
  EXPECT_EQ(waves.log[1], "started 1,10,0");
  waves.log.clear();
  // An ordinary resume later starts nothing.
  EventManager::TriggerEvent(Event::OnGameResumed);
  EXPECT_TRUE(waves.log.empty());
  waves.Kill(1);
  // The 3 kills left over from the old run are gone, so counting began again from 0.
  EXPECT_EQ(waves.progress.RuntimeValue, 1);
}

TEST(WaveManager, TheSessionsLinkReachesTheManagerOnceItIsSetAndRefusesCallsBefore) {
  WaveManagerScene waves(3);
  // A link starts without a manager. Calls through it then do nothing, and the attacker count
  // reads 0.
  WaveManagerLink link;
  link.StartNewWave(false);
  EXPECT_TRUE(waves.log.empty());
  EXPECT_EQ(link.GetWaveAttackerCount(), 0);
  link.Set(waves.manager);
  link.StartNewWave(false);
  EXPECT_EQ(waves.log[1], "started 3,10,0");
  EXPECT_EQ(link.GetWaveAttackerCount(), 10);
}

TEST(WaveManager, WithoutAnAnalyticsServiceNothingIsReported) {
  WaveManagerScene waves(2);
  // Taken away after construction, so the manager has to look at the pointer when it starts the
  // wave. The message is then the last line, where the report would otherwise follow.
  waves.manager->analytics = nullptr;
  waves.manager->StartNewWave(false);
  EXPECT_EQ(waves.log.back(), "message Wave 2");
}

}  // namespace
}  // namespace redoubt
