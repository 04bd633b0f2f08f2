// Saves that are damaged or hold values no game can reach, loaded into the game's own scene
// with the shipped content: the run goes on from what can be used, and nothing falls, freezes
// or overflows on the first frames.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/redoubt/LevelUpPanelController.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "progression/research/ResearchData.h"
#include "session/SaveJsonReader.h"
#include "session/SaveJsonWriter.h"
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

CurrencySaveData& Currency(SaveData& save, const std::string& name) {
  for (CurrencySaveData& entry : *save.currencies) {
    if (entry.name == name) return entry;
  }
  ADD_FAILURE() << "no currency " << name;
  return save.currencies->front();
}

// Lines that warn about the member: a value out of range is held with a warning, a number that
// is no number at all (NaN, Infinity) is already refused by the reader as a member error.
int WarningsNaming(const LogCapture& log, const std::string& member) {
  int count = 0;
  for (const auto& line : log.Lines()) {
    const bool warns = line.level == LogLevel::Warning || line.level == LogLevel::Error;
    if (warns && line.text.find("'" + member + "'") != std::string::npos) ++count;
  }
  return count;
}

// One member a game cannot reach per case: it is refused (keeps its default) or held at the end
// of its range, with one warning naming it, and every other member loads as saved.
TEST(SaveGuardScenario, AValueNoGameCanReachIsHeldToItsRangeWithOneWarningAndTheRestLoads) {
  constexpr double inf = std::numeric_limits<double>::infinity();
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    std::function<void(SaveData&)> edit;
    std::string member;
    const char* variable;  // the shared value the member loads into
    double expected;
  };
  const auto currency = [](const char* name, double amount) {
    return [name, amount](SaveData& save) { Currency(save, name).amount = amount; };
  };
  const Case cases[] = {
      {"Stars -100", currency("Stars", -100.0), "Stars", "starsAmount", 0.0},
      {"Money -100", currency("Money", -100.0), "Money", "moneyAmount", 0.0},
      {"Stars Infinity", currency("Stars", inf), "Stars", "starsAmount", 0.0},
      {"Medals -Infinity", currency("Prestige Medals", -inf), "Prestige Medals", "prestigeMedalsAmount", 0.0},
      {"Money NaN", currency("Money", nan), "Money", "moneyAmount", 0.0},
      {"Research Resource NaN", currency("Research Resource", nan), "Research Resource", "researchResourceAmount", 0.0},
      {"Redoubt level -1", [](SaveData& save) { save.redoubt.level = -1; }, "redoubt.level", "redoubtLevel", 1.0},
      {"experience Infinity", [](SaveData& save) { save.redoubt.experience = inf; }, "redoubt.experience",
       "redoubtExperience", 0.0},
      {"experience NaN", [](SaveData& save) { save.redoubt.experience = nan; }, "redoubt.experience",
       "redoubtExperience", 0.0},
      {"wave 2147483647", [](SaveData& save) { save.wave = INT_MAX; }, "wave", "currentWave", 1000000.0},
      {"wave -7", [](SaveData& save) { save.wave = -7; }, "wave", "currentWave", 1.0},
      {"wave 0", [](SaveData& save) { save.wave = 0; }, "wave", "currentWave", 1.0},
      {"research level -5", [](SaveData& save) { save.research->front().level = -5; }, "research[0].level", nullptr,
       0.0},
  };
  FaultyStorage played;
  {
    Game first(played);
    first.Run(1.0);
    first.Int("currentWave") = 31;
    first.Int("highestWave") = 31;
    first.Double("starsAmount") = 12.0;
    first.Double("moneyAmount") = 500.0;
    first.Double("prestigeMedalsAmount") = 3.0;
    first.Double("researchResourceAmount") = 7.0;
    first.Double("redoubtExperience") = 4.0;
    first.scene.NotifyApplicationQuit();
  }
  std::vector<std::string> errors;
  const std::optional<SaveData> saved = SaveJsonReader::ReadSaveData(*played.File(SaveSystem::saveDataPath), errors);
  ASSERT_TRUE(saved);
  ASSERT_TRUE(saved->research && !saved->research->empty());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData edited = *saved;
    c.edit(edited);
    FaultyStorage storage;
    storage.SetFile(SaveSystem::saveDataPath, SaveJsonWriter::Write(edited));
    LogCapture log;
    Game loaded(storage);
    loaded.Run(0.1);
    std::string member = c.member;
    if (edited.currencies) {
      for (std::size_t i = 0; i < edited.currencies->size(); ++i) {
        if ((*edited.currencies)[i].name == c.member) member = "currencies[" + std::to_string(i) + "].amount";
      }
    }
    EXPECT_EQ(WarningsNaming(log, member), 1) << member;
    if (c.variable) {
      const bool isInt = std::string(c.variable) == "currentWave" || std::string(c.variable) == "redoubtLevel";
      EXPECT_EQ(isInt ? loaded.Int(c.variable) : loaded.Double(c.variable), c.expected);
    } else {
      EXPECT_EQ(loaded.content.store.Find<ResearchData>(edited.research->front().name)->Level, 0);
    }
    // The rest of the game is kept.
    if (c.member != "wave") {
      EXPECT_EQ(loaded.Int("currentWave"), 31);
    }
    if (c.member != "Stars") {
      EXPECT_EQ(loaded.Double("starsAmount"), 12.0);
    }
    if (c.member != "Research Resource") {
      EXPECT_EQ(loaded.Double("researchResourceAmount"), 7.0);
    }
    EXPECT_EQ(loaded.falls, 0);
  }
}

// Experience no number of levels uses up pays for none: "Level Up (all)" once looped towards
// 2^31 level-ups, each writing a usage line.
TEST(SaveGuardScenario, LevelUpAllWithEndlessExperienceCollectsNothingAndEnds) {
  FaultyStorage storage;
  Game game(storage);
  game.Run(0.1);
  auto* panel = game.scene.FindByName("Level Up Panel")->GetComponent<LevelUpPanelController>();
  ASSERT_NE(panel, nullptr);
  game.Double("redoubtExperience") = std::numeric_limits<double>::infinity();
  const int before = game.Int("redoubtLevel");
  panel->CollectRewardForAllEarnedLevels();
  EXPECT_EQ(game.Int("redoubtLevel"), before);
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
