// Saves that cannot be written (a full disk, a folder in the save file's place): the player is
// told on screen once and in the options window while it lasts, the game goes on and tries
// again at every autosave, and a headless run whose quit save failed ends with exit code 1.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "app/HeadlessRunner.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"
#include "session/GameController.h"
#include "session/OptionsPanelController.h"
#include "session/SaveSystem.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  explicit Game(FaultyStorage& storage) {
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    listener = EventListener::FromCallable([this](const EventParam& p) { messages.push_back(p.Get<std::string>(0)); });
    EventManager::StartListening(Event::OnFloatingMessageDispatched, listener);
  }
  ~Game() {
    EventManager::StopListening(Event::OnFloatingMessageDispatched, listener);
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
  const GameController& Session() { return *scene.FindByName("Game Controller")->GetComponent<GameController>(); }
  int Failures() {
    return static_cast<int>(std::count(messages.begin(), messages.end(),
                                       "Could not save the game! It tries again at the next autosave."));
  }

  FakeClock clock{DateTime::FromLocal({2026, 3, 10, 12, 0, 0, 0}, 0)};
  GameContent content;
  GameScene game;  // outlives the scene it builds
  Scene scene;
  EventListener listener;
  std::vector<std::string> messages;
};

TEST(SaveFailure, AFailedAutosaveIsShownOnceAndInTheOptionsWindowAndTheNextAutosaveTriesAgain) {
  FaultyStorage storage;
  Game game(storage);
  game.Run(1.0);
  auto* options = game.scene.FindByName("Options Panel")->GetComponent<OptionsPanelController>();
  ASSERT_NE(options, nullptr);
  options->OpenPanel();
  SceneObject* status = nullptr;
  for (SceneObject* child : game.scene.FindByName("Options Window")->Children()) {
    if (child->Name() == "Save Status") status = child;
  }
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->ActiveSelf()) << "nothing to report while saves hold";

  storage.FailNext(StorageOperation::Write, 2);  // the next two autosaves
  game.Run(60.0);
  ASSERT_TRUE(game.Session().SaveFailure());
  EXPECT_EQ(*game.Session().SaveFailure(), "memory/autoSaveData.txt");
  EXPECT_EQ(game.Failures(), 1);
  EXPECT_TRUE(status->ActiveSelf()) << "the open window shows it as it happens";
  EXPECT_NE(status->GetComponent<Text>()->GetText().find("memory/autoSaveData.txt"), std::string::npos);

  const int wave = game.content.store.Find<IntVariable>("currentWave")->RuntimeValue;
  game.Run(60.0);  // fails again: no second message, and the battle goes on
  EXPECT_EQ(game.Failures(), 1);
  EXPECT_TRUE(game.Session().SaveFailure());
  EXPECT_GE(game.content.store.Find<IntVariable>("currentWave")->RuntimeValue, wave);
  EXPECT_FALSE(storage.Exists(SaveSystem::autoSaveDataPath));

  game.Run(60.0);  // the disk has room again
  EXPECT_FALSE(game.Session().SaveFailure());
  EXPECT_TRUE(storage.Exists(SaveSystem::autoSaveDataPath));
  EXPECT_FALSE(status->ActiveSelf());
}

// A folder where the save file belongs cannot be replaced by the save: the run's game is lost,
// and the exit code and one line of standard error say which file.
TEST(SaveFailure, AHeadlessRunWhoseQuitSaveFailedEndsWithExitCodeOneNamingTheFile) {
  const redoubt::testing::ScratchFolder scratch;
  const fs::path& folder = scratch.Path();
  fs::create_directories(folder / "saveData.txt");
  Options options;
  options.headless = true;
  options.seconds = 1.0;
  options.seed = 3;
  options.dataDirectory = folder.string();
  FakeClock clock;
  ::testing::internal::CaptureStderr();
  const int code = RunHeadless(options, clock);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 1);
  // The log shares standard error; the run's verdict is its last line.
  const std::string verdict = "redoubt: could not save the game to " + (folder / "saveData.txt").string() + "\n";
  EXPECT_TRUE(error.ends_with("\n" + verdict)) << error;

  fs::remove_all(folder / "saveData.txt");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(RunHeadless(options, clock), 0) << "a quit save that holds exits 0";
  EXPECT_EQ(::testing::internal::GetCapturedStderr().find("redoubt: could not save"), std::string::npos);
}

}  // namespace
}  // namespace redoubt
