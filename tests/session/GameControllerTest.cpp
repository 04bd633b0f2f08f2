/*
 * Plays whole sessions of the game controller and checks what they write, announce and count. The
 * tests build the assets first and a scene over them second, then move the session on by frames or
 * by the application's focus, pause and quit notices. Results are read from the assets' storage
 * and wave manager and from the scene's journal of events and statistics. The assets outlive the
 * scene, so a second scene over the same assets stands for the next start of the game.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/SimplePool.h"
#include "platform/Log.h"
#include "tests/session/SessionFixture.h"

namespace redoubt {
namespace {

using testing::SessionAssets;
using testing::SessionScene;

// A missing file gives false just as a file without the text does, so one expectation covers both.
// The match is on the exact characters, including the single space after the colon, so it depends
// on how the save writer spaces its members.
bool HasNewGameFalse(const std::optional<std::string>& file) {
  return file && file->find("\"newGame\": false") != std::string::npos;
}

// One frame is enough to read the settings, announce the new game and start its wave. The recorded
// wave start is false here and true when a saved game is loaded.
TEST(GameController, AFreshInstallStartsANewGameAndAutosavesAMinuteLater) {
  SessionAssets assets;
  SessionScene run(assets);
  run.Run(assets, 1.0 / 60.0);
  EXPECT_EQ(run.journal->WithoutStats().front(), "OnLoadSettings");
  EXPECT_NE(std::find(run.journal->names.begin(), run.journal->names.end(), "OnNewGameStarted"),
            run.journal->names.end());
  EXPECT_EQ(assets.waveManager.startedWaves, (std::vector<bool>{false}));

  // The frame above already counted, so this ends near 59.02 s, just short of the minute, and the
  // next second passes it.
  run.Run(assets, 59.0);
  EXPECT_FALSE(assets.storage.File("autoSaveData.txt"));
  run.Run(assets, 1.0);
  EXPECT_TRUE(HasNewGameFalse(assets.storage.File("autoSaveData.txt")));
  // The autosave has a file of its own; the player's save must not appear because of it.
  EXPECT_FALSE(assets.storage.File("saveData.txt"));
}

// Each game writes into the data folder it is built with, whatever folder another game of the
// same process uses.
TEST(GameController, EachSessionSavesIntoTheDataFolderItIsBuiltWith) {
  SessionAssets first;
  SessionAssets second;  // the folder of direct calls to the save system is now second's
  {
    // The scene ends with this block while its assets live on, so the files can be read after the
    // session is gone.
    SessionScene run(first);
    run.Run(first, 1.0);
    run.scene.NotifyApplicationQuit();
  }
  EXPECT_TRUE(HasNewGameFalse(first.storage.File("saveData.txt")));
  EXPECT_TRUE(first.storage.File("settings.txt"));
  // Had the session followed the folder set last, its files would have landed here.
  EXPECT_FALSE(second.storage.File("saveData.txt"));
  EXPECT_FALSE(second.storage.File("settings.txt"));
}

// The first session exists to leave a save behind; the second is the one under test.
TEST(GameController, ALoadedGameRaisesTheStartUpEventsInOrderBeforeTheWave) {
  SessionAssets assets;
  {
    SessionScene first(assets);
    first.Run(assets, 1.0);
    first.scene.NotifyApplicationQuit();
  }
  // Without a started game on disk the second session would have nothing to load, and the checks
  // below would mean nothing.
  ASSERT_TRUE(HasNewGameFalse(assets.storage.File("saveData.txt")));
  assets.clock.Advance(Duration(3600.0));
  // The wave manager is shared by both sessions, so the first one's start must be wiped before the
  // second's can be told apart.
  assets.waveManager.startedWaves.clear();
  assets.waveManager.waveAttackerCount = 17;

  SessionScene second(assets, false);
  std::vector<std::string> order;
  DateTime lastPlayed;
  std::int32_t attackers = 0;
  // The listeners must be in place before the first frame, because that frame raises all three
  // events.
  EventManager::StartListening(Event::OnLoadGame, EventListener::FromCallable([&](const EventParam& p) {
                                 order.push_back("OnLoadGame");
                                 EXPECT_NE(p.GetRecord<SaveData>(0), nullptr);
                               }));
  EventManager::StartListening(Event::OnLoadGameFinished,
                               EventListener::FromCallable([&](const EventParam&) { order.push_back("OnLoadGameFinished"); }));
  EventManager::StartListening(Event::OnOfflineProgressLoaded, EventListener::FromCallable([&](const EventParam& p) {
                                 order.push_back("OnOfflineProgressLoaded");
                                 // This has to be asked inside the listener: once the frame is
                                 // over the wave has started and the order can no longer be seen.
                                 EXPECT_TRUE(assets.waveManager.startedWaves.empty());
                                 lastPlayed = p.Get<DateTime>(0);
                                 attackers = p.Get<std::int32_t>(1);
                               }));
  second.Run(assets, 1.0 / 60.0);
  EXPECT_EQ(order, (std::vector<std::string>{"OnLoadGame", "OnLoadGameFinished", "OnOfflineProgressLoaded"}));
  EXPECT_EQ(assets.waveManager.startedWaves, (std::vector<bool>{true}));
  EXPECT_EQ(attackers, 17);
  // The save was written an hour ago, on the player's clock, to the second.
  EXPECT_NEAR((assets.clock.Now() - lastPlayed).count(), 3600.0, 1.1);
}

// Switching autosave off holds the timer where it is instead of clearing it. It stays at 30 s
// through ten minutes of play; 29 s more make 59, still too few, and another 1.5 s make 60.5 and
// bring the save.
TEST(GameController, AutosaveWaitsWhileItIsSwitchedOffAndThenGoesOnCounting) {
  SessionAssets assets;
  SessionScene run(assets);
  run.Run(assets, 30.0);
  assets.settings.AutoSave(false);
  run.Run(assets, 600.0);
  EXPECT_FALSE(assets.storage.File("autoSaveData.txt"));
  EXPECT_NEAR(run.controller->TimeSinceAutoSave(), 30.0f, 0.05f);
  assets.settings.AutoSave(true);
  run.Run(assets, 29.0);
  EXPECT_FALSE(assets.storage.File("autoSaveData.txt"));
  run.Run(assets, 1.5);
  EXPECT_TRUE(assets.storage.File("autoSaveData.txt"));
}

TEST(GameController, AReturnFromAnAdvertisementIsNotTimeAway) {
  SessionAssets assets;
  SessionScene run(assets);
  run.Run(assets, 1.0);
  // Counts over the whole journal, which this test does not clear, so the results are running
  // totals.
  auto offlineReports = [&] {
    return std::count(run.journal->names.begin(), run.journal->names.end(), "OnOfflineProgressLoaded");
  };

  // The announcement must come before the focus is lost; it is what keeps the next return from
  // being reported as time away.
  EventManager::TriggerEvent(Event::OnLoseFocus, EventParam(EventValue(std::string("ShowAd"))));
  run.scene.NotifyApplicationFocus(false);
  EXPECT_TRUE(assets.storage.File("settings.txt"));  // losing focus writes the settings only
  EXPECT_FALSE(assets.storage.File("saveData.txt"));
  run.scene.NotifyApplicationFocus(true);
  EXPECT_EQ(offlineReports(), 0);

  // The announcement covers one return. This second loss of focus has none, so coming back is
  // reported.
  run.scene.NotifyApplicationFocus(false);
  run.scene.NotifyApplicationFocus(true);
  EXPECT_EQ(offlineReports(), 1);
}

TEST(GameController, GoingToTheBackgroundSavesTheGameThenTheSettings) {
  SessionAssets assets;
  SessionScene run(assets);
  run.Run(assets, 1.0);
  run.scene.NotifyApplicationPause(false);  // coming back does nothing
  EXPECT_FALSE(assets.storage.File("saveData.txt"));
  run.scene.NotifyApplicationPause(true);
  // The test stops here if a file is missing, since both write times are dereferenced below.
  ASSERT_TRUE(assets.storage.File("saveData.txt"));
  ASSERT_TRUE(assets.storage.File("settings.txt"));
  // Equal times would fail as well, so the check needs a storage that tells two writes of the same
  // pause apart.
  EXPECT_LT(*assets.storage.LastWriteTime("saveData.txt"), *assets.storage.LastWriteTime("settings.txt"));
}

TEST(GameController, ALongFrameGivesOneTimePlayedReport) {
  SessionAssets assets;
  SessionScene run(assets);
  // This frame gets the start-up over with. Its 1/60 s is too short for a report and is carried
  // into the next one, which is why 2.5 + 1/60 is expected below.
  run.scene.RunFrame(1.0f / 60.0f);
  run.journal->stats.clear();
  assets.clock.Advance(Duration(2.5));
  run.scene.RunFrame(2.5f);
  // Four entries are a single report. One per second passed would have given eight or more.
  ASSERT_EQ(run.journal->stats.size(), 4u);
  EXPECT_EQ(run.journal->stats[0].key, "Time Played Active");
  EXPECT_NEAR(run.journal->stats[0].value, 2.5 + 1.0 / 60.0, 1e-5);
  // The active counters are sent as amounts to add, the totals as values to set.
  EXPECT_EQ(run.journal->stats[0].operation, StatOperation::Add);
  EXPECT_EQ(run.journal->stats[1].key, "Time Played This Prestige Active");
  EXPECT_EQ(run.journal->stats[2].key, "Time Played Total");
  EXPECT_EQ(run.journal->stats[2].operation, StatOperation::Set);
  EXPECT_EQ(run.journal->stats[3].key, "Time Played This Prestige Total");
}

TEST(GameController, AResetClearsTheRunButNotTheSession) {
  SessionAssets assets;
  assets.startingMoney.RuntimeValue = 25.0;
  SessionScene run(assets);
  SceneObject& lootTemplate = run.scene.CreateTemplate("Loot", [](SceneObject& o) { o.SetTag("Drop"); });
  lootTemplate.SetTag("Drop");
  SceneObject* loot = SimplePool::Spawn(lootTemplate, {}, 0.0f);
  SceneObject& attacker = run.scene.CreateObject("Attacker");
  attacker.SetTag("Attacker");
  run.Run(assets, 10.0);
  // Far from the starting 25, so finding 25 afterwards shows that the reset put it back.
  assets.moneyAmount.RuntimeValue = 5000.0;

  LogCapture log;
  // Emptied so that the lists below hold what the reset itself raised and nothing from the ten
  // seconds before.
  run.journal->names.clear();
  run.journal->stats.clear();
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(assets.moneyAmount.RuntimeValue, 25.0);
  EXPECT_FALSE(loot->ActiveSelf());
  // The run is kept as a restore point first, by a save of the game as it stands.
  EXPECT_EQ(run.journal->WithoutStats(),
            (std::vector<std::string>{"OnResetGame", "OnSaveGame", "OnCurrencyValueChanged", "OnAttackerDespawned"}));
  EXPECT_TRUE(assets.storage.Subfolder("restore")->File("restorePoint1.json"));
  ASSERT_EQ(run.journal->stats.size(), 1u);
  EXPECT_EQ(run.journal->stats[0].key, "Time Played This Prestige Active");
  EXPECT_EQ(run.journal->stats[0].operation, StatOperation::Set);
  EXPECT_TRUE(log.Contains("The game has been reset."));

  run.journal->stats.clear();
  run.Run(assets, 1.0);
  ASSERT_EQ(run.journal->stats.size(), 4u);
  // About ten seconds before the reset and one after it give a total near 11, while the prestige
  // total has just the one second since.
  EXPECT_GT(run.journal->stats[2].value, 10.0);  // total keeps growing
  EXPECT_LT(run.journal->stats[3].value, 1.1);   // this prestige starts again
}

// No frame has run yet, so the save must be refused with a log message and leave no file.
TEST(GameController, RefusesToSaveBeforeItsFirstFrame) {
  SessionAssets assets;
  SessionScene run(assets);
  LogCapture log;
  run.controller->Save(false);
  EXPECT_TRUE(log.Contains("Trying to save the game before GameController has been initialized"));
  EXPECT_FALSE(assets.storage.File("saveData.txt"));
}

}  // namespace
}  // namespace redoubt
