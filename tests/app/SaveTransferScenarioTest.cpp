// Export, import and restore points on the game's own scene and shipped content, through the
// saves window's buttons: an export is the save itself in a file and on the clipboard; an import
// checked as a load is either changes nothing at all and says why, or keeps the game it replaces
// and is the game the next start loads; each fall keeps the run as it was, the last three of them.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/combat/Damage.h"
#include "battle/redoubt/RedoubtController.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "session/GameController.h"
#include "session/GameExports.h"
#include "session/RestorePoints.h"
#include "session/SaveSystem.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// Builds the whole game on a storage and a clock that belong to the test, presses buttons, and
// judges the outcome by the files left behind, the floating messages and the shared variables.
// Time moves only when frames are run, so each press is followed by enough frames for its effects.
// A second game built on the same storage stands for the next start of the program. The clipboard,
// the random generator and the event bus are shared by the whole process, so one game must be gone
// before the next is built.
constexpr float kFrame = 1.0f / 60.0f;

struct Game {
  // Has to stay the first member: it is then built before the others and destroyed after them, so
  // the shared engine state is reset on both sides of the game's life.
  testing::EngineStateReset engineState;
  // The clipboard and the seed are set before the content is loaded and the scene built. Messages
  // are recorded from the end of the build on, so those of the first second are included.
  Game(FaultyStorage& storage, FakeClock& clock, Clipboard* clipboard) : clock(clock) {
    Clipboard::Use(clipboard);
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage, true});
    EXPECT_TRUE(built.Ok()) << built.Message();
    heard = EventListener::FromCallable([this](const EventParam& p) { messages.push_back(p.Get<std::string>(0)); });
    EventManager::StartListening(Event::OnFloatingMessageDispatched, heard);
    // The scene needs frames before its save has been read. Tests look at loaded values as soon as
    // the constructor returns.
    RunSeconds(1.0);
  }
  // The listener's callable holds this object's address and the event manager outlives it, so it
  // has to be unregistered before the members go. Copying is deleted for the same reason.
  ~Game() { EventManager::StopListening(Event::OnFloatingMessageDispatched, heard); }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void RunSeconds(double seconds) {
    // Rounds instead of truncating: kFrame is slightly more than a sixtieth as a float, so 1.0 /
    // kFrame falls just below 60 and a plain cast would run 59 frames.
    for (long i = std::lround(seconds / kFrame); i > 0; --i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }
  // Gives the live value itself, so a test can assign to it; the assignment raises no event. The
  // name must exist in the store, as the result of Find is used unchecked.
  int& Int(const char* name) { return content.store.Find<IntVariable>(name)->RuntimeValue; }
  double& Double(const char* name) { return content.store.Find<DoubleVariable>(name)->RuntimeValue; }
  GameController& Session() { return *scene.FindByName("Game Controller")->GetComponent<GameController>(); }
  SceneObject* InSavesWindow(const char* name) {
    SceneObject* window = scene.FindByName("Saves Window");
    return window ? window->FindChild(name) : nullptr;
  }
  // Presses a button as the player does: it must be on screen and take the press.
  void Press(SceneObject* object, const char* what) {
    // A failed ASSERT leaves only this helper, and the calling test carries on. The label is what
    // tells which press failed.
    ASSERT_NE(object, nullptr) << what;
    Button* button = object->GetComponent<Button>();
    ASSERT_NE(button, nullptr) << what;
    ASSERT_TRUE(button->Press()) << what << " is not shown or takes no press";
    // Thirty frames for windows to open or close and for the action to finish before the caller
    // checks anything.
    RunSeconds(0.5);
  }
  // The options window, then the saves window over it.
  void OpenSavesWindow() {
    Press(scene.FindByName("Options Button"), "Options Button");
    Press(scene.FindByName("Options Window")->FindChild("Saves Button"), "Saves Button");
  }
  void Fall() {
    Damage fatal;
    // Far more than the Redoubt's health, so one hit ends the run. With the waits and the half
    // second inside Press, a fall takes 4 seconds of game time.
    fatal.damage = 1.0e9;
    ASSERT_TRUE(scene.FindByName("Redoubt")->GetComponent<RedoubtController>()->TakeDamage(nullptr, fatal, {0, 0}));
    RunSeconds(2.5);
    Press(scene.FindByName("Collect Button"), "Collect Button");
    RunSeconds(1.0);
  }
  bool Said(const std::string& part) const {
    for (const std::string& message : messages) {
      if (message.find(part) != std::string::npos) return true;
    }
    return false;
  }

  // Owned by the test, like the storage, and must outlive this object.
  FakeClock& clock;
  GameContent content;
  GameScene game;
  // Declared after the content and the game, so it is destroyed before the store its objects were
  // built on.
  Scene scene;
  EventListener heard;
  std::vector<std::string> messages;
};

// Every file of the data folder and of its exports and restore folders.
std::map<std::string, std::string> Files(FaultyStorage& storage) {
  // Comparing two of these maps finds a file that was added, removed or altered. The folder prefix
  // keeps equal names in different folders apart.
  std::map<std::string, std::string> files;
  for (const std::string& name : storage.Names()) files[name] = *storage.File(name);
  for (const std::string& folder : {GameExports::folderName, RestorePoints::folderName}) {
    FaultyStorage& inner = *storage.Subfolder(folder);
    for (const std::string& name : inner.Names()) files[folder + "/" + name] = *inner.File(name);
  }
  return files;
}

// Another player's game at wave 31, as its export holds it.
std::string ExportAtWave31() {
  // Uses a storage and clock of its own, so nothing reaches the test's files. Callers fetch this
  // text before they build their own game, because two living games would share the clipboard
  // setting and the event bus.
  FaultyStorage storage;
  FakeClock clock;
  Game other(storage, clock, nullptr);
  other.Int("currentWave") = 31;
  other.Int("highestWave") = 31;
  return other.Session().SaveNow();
}

// These members outlive each Game in a test, which is how saved files pass from one game to the
// next. The clock starts on a full minute and an export is pressed about 2 seconds later, so the
// minute in the file name is still the starting one.
class SaveTransferScenario : public ::testing::Test {
 protected:
  FaultyStorage storage;
  FakeClock clock{DateTime::FromLocal({2027, 1, 4, 22, 15, 0, 0}, 0)};
  MemoryClipboard clipboard;
};

TEST_F(SaveTransferScenario, AnExportIsTheFreshSaveInAFileOfExportsAndOnTheClipboard) {
  Game game(storage, clock, &clipboard);
  // Changed only in memory, so finding 17 in the file shows that the export saved first.
  game.Int("currentWave") = 17;
  game.OpenSavesWindow();
  game.Press(game.InSavesWindow("Export"), "Export");

  const std::string save = *storage.File(SaveSystem::saveDataPath);
  EXPECT_NE(save.find("\"wave\": 17"), std::string::npos) << "the export saved the game as it stands";
  const auto exported = storage.Subfolder(GameExports::folderName)->File("redoubt-2027-01-04-2215.json");
  ASSERT_TRUE(exported);
  EXPECT_EQ(*exported, save);
  EXPECT_EQ(clipboard.text, save);
  EXPECT_TRUE(game.Said("Exported to exports/redoubt-2027-01-04-2215.json and copied to the clipboard."));
}

TEST_F(SaveTransferScenario, WithoutAClipboardTheExportSaysSoAndTheFileIsKept) {
  Game game(storage, clock, nullptr);
  game.OpenSavesWindow();
  game.Press(game.InSavesWindow("Export"), "Export");
  const auto exported = storage.Subfolder(GameExports::folderName)->File("redoubt-2027-01-04-2215.json");
  ASSERT_TRUE(exported);
  EXPECT_EQ(*exported, *storage.File(SaveSystem::saveDataPath));
  EXPECT_TRUE(game.Said("There is no clipboard without a window; the export is in exports/redoubt-2027-01-04-2215.json."));
}

TEST_F(SaveTransferScenario, AnImportedGameIsTheOneTheNextStartLoadsAndTheOneItReplacedIsARestorePoint) {
  const std::string other = ExportAtWave31();
  struct Source {
    const char* what;
    std::optional<std::string> clipboard;
    std::vector<std::string> exports;  // oldest first, one a minute
    std::vector<const char*> presses;
  };
  const Source sources[] = {
      {"the clipboard", other, {}, {"Import From Clipboard"}},
      {"the newest export", std::nullopt, {"an older export", other}, {"Import Export"}},
      {"an older export, chosen", std::nullopt, {other, "a newer export"}, {"Older Export", "Import Export"}},
  };
  // Each source starts from an empty storage, so the single restore point expected below can only
  // come from this import.
  for (const Source& source : sources) {
    SCOPED_TRACE(source.what);
    storage = FaultyStorage();
    clipboard.text = source.clipboard;
    {
      Game game(storage, clock, &clipboard);
      // Wave 7 marks the game being replaced and wave 31 the imported one, which tells them apart
      // in the restore point and after the restart.
      game.Int("currentWave") = 7;
      // Index 0 gets day 01 in its name and index 1 day 02, so the later entry is the newer
      // export. The file not meant to be chosen holds plain words, so importing it by mistake
      // would be refused and fail the test.
      for (std::size_t i = 0; i < source.exports.size(); ++i) {
        const std::string name = "redoubt-2027-01-0" + std::to_string(i + 1) + "-0900.json";
        storage.Subfolder(GameExports::folderName)->SetFile(name, source.exports[i]);
      }
      game.OpenSavesWindow();
      for (const char* press : source.presses) game.Press(game.InSavesWindow(press), press);
      EXPECT_TRUE(game.Session().GameReplaced());
      EXPECT_TRUE(game.Said("the game before it is a restore point now"));
      const std::vector<RestorePoints::Entry> kept = RestorePoints::List({&storage});
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_EQ(kept[0].wave, 7);
      // The old session saves nothing over the new game, also when it is closed.
      game.RunSeconds(61.0);
      game.scene.NotifyApplicationQuit();
    }
    // Reads the storage the closed game left. Wave 7 here would mean the old session had written
    // over the import.
    Game next(storage, clock, &clipboard);
    EXPECT_EQ(next.Int("currentWave"), 31);
    EXPECT_EQ(next.Int("highestWave"), 31);
  }
}

TEST_F(SaveTransferScenario, ARefusedImportChangesNothingAndSaysWhy) {
  const std::string good = ExportAtWave31();
  // Edits a copy of the valid save. If the searched text is absent, replace throws out_of_range,
  // so a changed save format cannot slip through as an unaltered, valid import.
  const auto replaced = [&good](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  struct Case {
    const char* what;
    std::optional<std::string> clipboard;  // nothing: an empty clipboard
    const char* reason;
  };
  const Case cases[] = {
      {"a cut-off file", good.substr(0, good.size() / 3), "it is cut off or broken"},
      {"a newer version", replaced("\"version\": \"" + SaveSystem::GameVersion() + "\"", "\"version\": \"999.0\""),
       "it is from a newer version of the game (999.0)"},
      {"a wave beyond any whole number", replaced("\"wave\": 31", "\"wave\": 4294967296"),
       "its member 'wave' cannot be read"},
      {"not JSON", "wave 31, trust me", "it is not a saved game"},
      {"an empty clipboard", std::nullopt, "the clipboard is empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    storage = FaultyStorage();
    Game game(storage, clock, &clipboard);
    game.Int("currentWave") = 7;
    game.Double("moneyAmount") = 1234.0;
    game.Session().Save(false);
    game.Session().Save(false);  // a backup too
    // Together with the save and its backup this gives the comparison something to lose in the
    // restore folder as well.
    RestorePoints::Keep(*storage.File(SaveSystem::saveDataPath), {&storage});
    clipboard.text = c.clipboard;
    game.OpenSavesWindow();
    // Taken with the window already open, so that only the import press and its half second of
    // frames lie between the two snapshots.
    const std::map<std::string, std::string> before = Files(storage);
    game.messages.clear();
    game.Press(game.InSavesWindow("Import From Clipboard"), "Import From Clipboard");
    EXPECT_EQ(Files(storage), before);
    EXPECT_FALSE(game.Session().GameReplaced());
    EXPECT_EQ(game.Int("currentWave"), 7);
    EXPECT_EQ(game.Double("moneyAmount"), 1234.0);
    ASSERT_EQ(game.messages.size(), 1u);
    // The source is named only when the clipboard holds text: "Import of the clipboard refused: it
    // is not a saved game", but "Import refused: the clipboard is empty".
    EXPECT_NE(game.messages[0].find(std::string("Import") + (c.clipboard ? " of the clipboard" : "") + " refused: " + c.reason),
              std::string::npos)
        << game.messages[0];
    EXPECT_NE(game.messages[0].find("Nothing was changed."), std::string::npos);
  }
}

TEST_F(SaveTransferScenario, EachFallKeepsTheRunAsItWasTheLastThreeNewestFirst) {
  Game game(storage, clock, &clipboard);
  const int waves[] = {21, 22, 23, 24};
  for (int fall = 0; fall < 4; ++fall) {
    // Set again before each fall, as the fall starts a new run. The pairs are 21/5, 22/6, 23/7 and
    // 24/8, so a mix-up of wave and level would show.
    game.Int("currentWave") = waves[fall];
    game.Int("redoubtLevel") = 5 + fall;
    game.Fall();
  }
  const std::vector<RestorePoints::Entry> kept = RestorePoints::List({&storage});
  ASSERT_EQ(kept.size(), 3u);
  // Entry 0 is the latest fall, wave 24 at level 8, and entry 2 is wave 22 at level 6. Wave 21 has
  // been pushed out.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kept[i].wave, waves[3 - i]);
    EXPECT_EQ(kept[i].level, 8 - i);
  }
  // Counts the files themselves: the oldest is gone from the folder, not merely left out of the
  // list.
  EXPECT_EQ(storage.Subfolder(RestorePoints::folderName)->Names().size(), 3u);

  game.OpenSavesWindow();
  const Text* newest = game.InSavesWindow("Restore Point 1")->FindChild("Label")->GetComponent<Text>();
  EXPECT_NE(newest->GetText().find(", wave 24, level 8"), std::string::npos) << newest->GetText();
}

TEST_F(SaveTransferScenario, ARestoreAsksFirstThenBringsTheRunBackWholeAndKeepsTheGameItReplaces) {
  {
    Game game(storage, clock, &clipboard);
    for (const int wave : {21, 22}) {
      game.Int("currentWave") = wave;
      game.Int("redoubtLevel") = wave - 10;
      game.Fall();
    }
    // Read rather than assumed: it is the wave of the run that began after the second fall, and
    // the restore should keep that run.
    const int waveNow = game.Int("currentWave");
    game.OpenSavesWindow();
    SceneObject* confirmation = game.InSavesWindow("Restore Confirmation");
    ASSERT_NE(confirmation, nullptr);
    EXPECT_FALSE(confirmation->ActiveInHierarchy());

    // The older restore point, the run that fell at wave 21: asked, then let be.
    const std::map<std::string, std::string> before = Files(storage);
    game.Press(game.InSavesWindow("Restore Point 2"), "Restore Point 2");
    ASSERT_TRUE(confirmation->ActiveInHierarchy());
    EXPECT_NE(confirmation->FindChild("Question")->GetComponent<Text>()->GetText().find("wave 21, level 11"),
              std::string::npos);
    game.Press(confirmation->FindChild("Cancel"), "Cancel");
    EXPECT_FALSE(confirmation->ActiveInHierarchy());
    EXPECT_EQ(Files(storage), before);
    EXPECT_FALSE(game.Session().GameReplaced());

    game.Press(game.InSavesWindow("Restore Point 2"), "Restore Point 2");
    game.Press(confirmation->FindChild("Restore"), "Restore");
    EXPECT_TRUE(game.Session().GameReplaced());
    const std::vector<RestorePoints::Entry> kept = RestorePoints::List({&storage});
    // Two falls and the replaced game make exactly three, so nothing is pushed out. The restored
    // point stays in the list, moved from second place to third.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].wave, waveNow) << "the game it replaced";
    EXPECT_EQ(kept[1].wave, 22);
    EXPECT_EQ(kept[2].wave, 21);
    game.scene.NotifyApplicationQuit();
  }
  int falls = 0;
  EventListener countFalls = EventListener::FromCallable([&falls](const EventParam&) { ++falls; });
  Game restored(storage, clock, &clipboard);
  // Counts from after the constructor's first second. The callable refers to a local counter, so
  // listening stops before the test ends.
  EventManager::StartListening(Event::OnResetGame, countFalls);
  restored.RunSeconds(5.0);
  EventManager::StopListening(Event::OnResetGame, countFalls);
  EXPECT_EQ(restored.Int("currentWave"), 21);
  EXPECT_EQ(restored.Int("redoubtLevel"), 11);
  EXPECT_EQ(falls, 0) << "the run kept at its fall comes back with the Redoubt whole";
  EXPECT_GT(restored.Int("redoubtHealth"), 0);
}

TEST_F(SaveTransferScenario, ABrokenRestorePointIsListedAsBrokenAndCannotBeRestored) {
  Game game(storage, clock, &clipboard);
  game.Fall();
  // Overwrites the point the fall just made with JSON that breaks off after a key. The snapshot
  // comes later, so it includes the broken file and shows that the refused restore leaves it in
  // place.
  storage.Subfolder(RestorePoints::folderName)->SetFile(RestorePoints::SlotName(1), "{\"version\": ");
  game.OpenSavesWindow();
  const std::map<std::string, std::string> before = Files(storage);
  SceneObject* entry = game.InSavesWindow("Restore Point 1");
  EXPECT_NE(entry->FindChild("Label")->GetComponent<Text>()->GetText().find("Broken restore point"), std::string::npos);
  // A broken entry still takes the press; it answers with a message where a readable one would
  // open the confirmation.
  game.Press(entry, "Restore Point 1");
  EXPECT_FALSE(game.InSavesWindow("Restore Confirmation")->ActiveInHierarchy());
  EXPECT_TRUE(game.Said("This restore point is broken and cannot be restored"));
  EXPECT_EQ(Files(storage), before);
}

}  // namespace
}  // namespace redoubt
