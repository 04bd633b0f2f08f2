// Saves that are damaged or hold values no game can reach, loaded into the game's own scene
// with the shipped content: the run goes on from what can be used, and nothing falls, freezes
// or overflows on the first frames.

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "session/SaveSystem.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  explicit Game(FaultyStorage& storage) {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    resets = EventListener::FromCallable([this](const EventParam&) { ++falls; });
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    EventManager::StartListening(Event::OnResetGame, resets);
  }
  ~Game() {
    EventManager::StopListening(Event::OnResetGame, resets);
    Random::Shared().Seed(0);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void Run(double seconds) {
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  int& Int(const char* name) { return content.store.Find<IntVariable>(name)->RuntimeValue; }
  double& Double(const char* name) { return content.store.Find<DoubleVariable>(name)->RuntimeValue; }

  FakeClock clock{DateTime::FromLocal({2026, 3, 10, 12, 0, 0, 0}, 0)};
  GameContent content;
  GameScene game;  // outlives the scene it builds
  Scene scene;
  EventListener resets;
  int falls = 0;
};

// Plays a game to wave 31 and quits: the save holds a run worth going on with.
std::string SavedRunAtWave31(FaultyStorage& storage) {
  {
    Game first(storage);
    first.Run(1.0);
    first.Int("currentWave") = 31;
    first.Int("highestWave") = 31;
    first.scene.NotifyApplicationQuit();
  }
  return *storage.File(SaveSystem::saveDataPath);
}

TEST(SaveGuardScenario, ASaveCutBeforeTheRedoubtGoesOnWithAFullRedoubtInsteadOfFalling) {
  FaultyStorage storage;
  const std::string text = SavedRunAtWave31(storage);
  const std::size_t section = text.find("\"redoubt\"");
  ASSERT_NE(section, std::string::npos);
  const std::string cuts[] = {
      text.substr(0, section),                                       // cut before the section
      text.substr(0, text.find("\"health\"", section)),              // cut inside it, before health
      [&] {                                                          // a whole file with health unreadable
        std::string damaged = text;
        const std::size_t at = damaged.find("\"health\": ", section) + 10;
        damaged.replace(at, damaged.find(',', at) - at, "\"full\"");
        return damaged;
      }(),
  };
  for (const std::string& cut : cuts) {
    SCOPED_TRACE(cut.substr(cut.size() > 60 ? cut.size() - 60 : 0));
    storage = FaultyStorage();
    storage.SetFile(SaveSystem::saveDataPath, cut);
    LogCapture log;
    Game restored(storage);
    restored.Run(3.0);
    EXPECT_EQ(restored.falls, 0);
    EXPECT_EQ(restored.Int("currentWave"), 31);
    const int full = restored.Int("redoubtMaxHealth") + restored.Int("redoubtMaxHealthFromLevelups") +
                     restored.Int("redoubtMaxHealthFromUpgrades");
    EXPECT_GT(full, 0);
    EXPECT_EQ(restored.Int("redoubtHealth"), full);
    EXPECT_TRUE(log.Contains("The save holds no readable 'redoubt.health'; the Redoubt starts at full health."));
  }
}

bool Counts(FaultyStorage& storage, const std::string& file, int counter) {
  const auto text = storage.File(file);
  return text && text->find("\"saveCounter\": " + std::to_string(counter) + ",") != std::string::npos;
}

TEST(SaveGuardScenario, EverySaveCountsOneMoreAndALoadedGameCountsOnFromTheHighestCopy) {
  FaultyStorage storage;
  {
    Game first(storage);
    first.Run(61.0);  // one autosave
    first.scene.NotifyApplicationQuit();
  }
  EXPECT_TRUE(Counts(storage, SaveSystem::autoSaveDataPath, 1));
  EXPECT_TRUE(Counts(storage, SaveSystem::saveDataPath, 2));
  {
    Game second(storage);
    second.Run(61.0);
    second.scene.NotifyApplicationQuit();
  }
  EXPECT_TRUE(Counts(storage, SaveSystem::autoSaveDataPath, 3));
  EXPECT_TRUE(Counts(storage, SaveSystem::saveDataPath, 4));
  EXPECT_TRUE(Counts(storage, SaveSystem::saveDataBackupPath, 2));
}

}  // namespace
}  // namespace redoubt
