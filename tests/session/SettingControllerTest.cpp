/*
 * Runs the session's scene frame by frame to check how the player's choices travel: the settings
 * file is read into a shared asset, a toggle or button changes that asset and takes effect at
 * once, and the change is written back. A restart is a new scene on the same assets, which keep
 * their values in memory. Tests therefore put those values back in between, or a leftover would
 * pass for something read from the file. The last test follows flags that are kept with the game's
 * save instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/NumberFormatter.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "session/OptionsPanelController.h"
#include "session/ShopPanelController.h"
#include "tests/session/SessionFixture.h"

namespace redoubt {
namespace {

using testing::SessionAssets;
using testing::SessionScene;

// The options panel as the game builds it, on the session's scene.
struct OptionsPanel {
  explicit OptionsPanel(SessionScene& run, SettingData& settings) {
    SceneObject& panel = run.scene.CreateObject("Options Panel");
    auto add = [&](const char* name) { return &run.scene.CreateObject(name, &panel).AddComponent<Toggle>(); };
    // The list fills the members by position, and the names are only labels for the scene objects.
    // If the order of the members changes, this list must change with it, or a test presses the
    // wrong toggle without a compile error.
    toggles = {add("Sound"),       add("Music"),      add("Power Saving"), add("Auto Save"),   add("Debug"),
               add("Screen On"),   add("Scientific"), add("Damage Text"),  add("Pickup Text"), add("Experience Text")};
    controller = &panel.AddComponent<OptionsPanelController>(
        OptionsPanelController::Definition{.settingData = &settings, .toggles = toggles});
  }
  OptionsPanelController::Toggles toggles;
  OptionsPanelController* controller = nullptr;
};

TEST(Settings, AFirstStartShowsTheDefaultsOnTheOptionsPanel) {
  SessionAssets assets;
  SessionScene run(assets);
  OptionsPanel options(run, assets.settings);
  // Run rounds to whole frames: 1/60 s times 60 plus 0.5 is 1.5, which is cut to one frame. That
  // frame is enough for the settings to be loaded.
  run.Run(assets, 1.0 / 60.0);
  options.controller->OpenPanel();
  const auto& t = options.toggles;
  for (Toggle* on : {t.sound, t.music, t.autoSave, t.damageText, t.pickupText}) EXPECT_TRUE(on->IsOn());
  for (Toggle* off : {t.powerSavingMode, t.debugMode, t.screenAlwaysOn, t.scientificNotation, t.experienceText}) {
    EXPECT_FALSE(off->IsOn());
  }
  EXPECT_EQ(assets.settings.CameraZoom(), 5.0f);
  // Opening the panel is not a change: nothing was written.
  EXPECT_FALSE(assets.storage.File("settings.txt"));
}

TEST(Settings, ScientificNotationTakesEffectAtOnceAndSurvivesARestart) {
  SessionAssets assets;
  {
    SessionScene run(assets);
    OptionsPanel options(run, assets.settings);
    run.Run(assets, 1.0 / 60.0);
    EXPECT_EQ(NumberFormatter::FormatBigNumber(12345.0, false), "12.3K");
    options.toggles.scientificNotation->Press();
    EXPECT_EQ(NumberFormatter::FormatBigNumber(12345.0, false), "1.23e04");
    // Nothing here asks for a save, so the file can only come from the press itself.
    ASSERT_TRUE(assets.storage.File("settings.txt"));
  }
  // The formatter's flag and the asset both outlive the scene. With both switched off, only the
  // settings file can turn them on again.
  NumberFormatter::ForceScientific = false;
  assets.settings.ScientificNotation(false);
  SessionScene restarted(assets);
  restarted.Run(assets, 1.0 / 60.0);
  EXPECT_TRUE(assets.settings.ScientificNotation());
  EXPECT_TRUE(NumberFormatter::ForceScientific);
  NumberFormatter::ForceScientific = false;
}

// The text size and the palette: a settings file written before they existed reads the normal
// size and palette; the Text Size button steps 100, 125, 150 and round to 100 %, each step shown
// on it, handed to the screen and written; a restart keeps the last; a hand-edited size reads
// as the nearest offered one.
TEST(Settings, TheTextSizeAndPaletteReachTheScreenAndSurviveARestartAndOlderFilesReadTheNormalLook) {
  SessionAssets assets;
  // Sound is off here although the default is on, so the check below can tell a file that was read
  // from one that was ignored.
  assets.storage.SetFile("settings.txt", R"({"sound": false, "music": true})");
  {
    SessionScene run(assets);
    SceneObject& panel = run.scene.CreateObject("Options Panel");
    Toggle& palette = run.scene.CreateObject("Colour-Blind Palette", &panel).AddComponent<Toggle>();
    Text& caption = run.scene.CreateObject("Label", &panel).AddComponent<Text>("");
    auto& controller = panel.AddComponent<OptionsPanelController>(OptionsPanelController::Definition{
        .settingData = &assets.settings,
        .toggles = {.colourBlindPalette = &palette},
        .renderPace = &assets.renderPace,
        .textSizeLabel = &caption});
    run.Run(assets, 1.0 / 60.0);
    EXPECT_FALSE(assets.settings.Sound()) << "the older file was read";
    EXPECT_EQ(assets.settings.TextSize(), 100);
    EXPECT_FALSE(assets.settings.ColourBlindPalette());
    EXPECT_EQ(assets.renderPace.textScale, 1.0f);
    controller.OpenPanel();
    EXPECT_EQ(caption.PlainText(), "Text Size: 100 %");
    // The four steps pass the wrap from 150 back to 100 and stop at 125, which is not the default,
    // so the restart below has something to prove.
    const struct {
      int percent;
      float scale;
    } steps[] = {{125, 1.25f}, {150, 1.5f}, {100, 1.0f}, {125, 1.25f}};
    for (const auto& step : steps) {
      controller.NextTextSize();
      EXPECT_EQ(assets.settings.TextSize(), step.percent);
      EXPECT_EQ(assets.renderPace.textScale, step.scale);
      EXPECT_EQ(caption.PlainText(), "Text Size: " + std::to_string(step.percent) + " %");
      // Reading the file inside the loop shows that each step is written at once, not only the
      // last one.
      EXPECT_EQ(SaveSystem::LoadSettingsJson().textSize, step.percent);
    }
    palette.Press();
    EXPECT_TRUE(assets.renderPace.colourBlindPalette);
    EXPECT_TRUE(SaveSystem::LoadSettingsJson().colourBlindPalette);
  }
  // These values survive the first scene, so they go back to the normal look; the 125 and the
  // palette found after the restart must then come from the file.
  assets.settings.TextSize(100);
  assets.settings.ColourBlindPalette(false);
  assets.renderPace = {};
  {
    SessionScene restarted(assets);
    restarted.Run(assets, 1.0 / 60.0);
    EXPECT_EQ(assets.settings.TextSize(), 125);
    EXPECT_TRUE(assets.settings.ColourBlindPalette());
  }
  // The nearest size wins: 112 is 12 away from 100 and 13 from 125, so it reads as 100, while 113
  // is the other way round and reads as 125. 140 is closer to 150 than to 125, and 7 lies below
  // the range and gets the smallest size.
  for (const auto& [stored, read] : {std::pair{140, 150}, std::pair{7, 100}, std::pair{112, 100}, std::pair{113, 125}}) {
    assets.storage.SetFile("settings.txt", R"({"textSize": )" + std::to_string(stored) + "}");
    SessionScene again(assets);
    again.Run(assets, 1.0 / 60.0);
    EXPECT_EQ(assets.settings.TextSize(), read) << stored;
  }
}

TEST(Settings, ASaveBeforeTheFirstFrameReadsTheFileFirst) {
  SessionAssets assets;
  SettingSaveData stored;
  stored.sound = false;
  stored.purchaseMultiplier = 3;
  ASSERT_TRUE(SaveSystem::SaveSettingsJson(stored));

  SessionScene run(assets);
  // A handler that simply wrote the asset as it stands would replace the stored choices with
  // defaults. Sound off and a multiplier of 3, in memory and then in the file, show that the
  // reading came first.
  EventManager::TriggerEvent(Event::OnSaveSettings);  // before any frame has run
  EXPECT_FALSE(assets.settings.Sound());
  EXPECT_EQ(assets.purchaseMultiplier.RuntimeValue, 3);
  EXPECT_FALSE(SaveSystem::LoadSettingsJson().sound);
  // The first frame does not read the file a second time over what may have changed since.
  assets.settings.Music(false);
  // The file still has music on, so a second read during this frame would switch it back and fail
  // the check below.
  run.Run(assets, 1.0 / 60.0);
  EXPECT_FALSE(assets.settings.Music());
}

// The purchase-like toggles start off and the convenience one on, as authored; what the player
// switches is kept with the game.
TEST(PlayerToggles, StartAsAuthoredForANewGameAndFollowTheSave) {
  SessionAssets assets;
  BoolVariable doubleResources{"doubleResources"}, doubleExperience{"doubleExperience"},
      dragToPickUpLoot{"dragToPickUpLoot"}, disableAds{"disableAds"};
  dragToPickUpLoot.InitialValue = true;
  // Left over from an earlier run of the process: a new game does not inherit it.
  doubleResources.RuntimeValue = true;
  auto addPanel = [&](SessionScene& run) {
    SceneObject& panel = run.scene.CreateObject("Bonus Panel");
    // Toggles and flags are matched by position, so this list and the flags below must keep the
    // same order.
    ShopPanelController::Toggles toggles{&run.scene.CreateObject("a", &panel).AddComponent<Toggle>(),
                                         &run.scene.CreateObject("b", &panel).AddComponent<Toggle>(),
                                         &run.scene.CreateObject("c", &panel).AddComponent<Toggle>(),
                                         &run.scene.CreateObject("d", &panel).AddComponent<Toggle>()};
    panel.AddComponent<ShopPanelController>(ShopPanelController::Definition{
        .flags = {&doubleResources, &doubleExperience, &dragToPickUpLoot, &disableAds}, .toggles = toggles});
    // The returned pointers refer to components of the given scene and must not be used after it
    // is destroyed.
    return toggles;
  };
  {
    SessionScene run(assets);
    const auto toggles = addPanel(run);
    run.Run(assets, 1.0 / 60.0);
    EXPECT_FALSE(doubleResources.RuntimeValue);
    EXPECT_FALSE(doubleExperience.RuntimeValue);
    EXPECT_TRUE(dragToPickUpLoot.RuntimeValue);
    EXPECT_FALSE(disableAds.RuntimeValue);
    EXPECT_FALSE(toggles.doubleResourcesToggle->IsOn());
    EXPECT_TRUE(toggles.dragToPickUpLootToggle->IsOn());
    // One flag is switched on and one off, each away from its authored state, so the save has to
    // carry both directions.
    toggles.disableAdsToggle->Press();
    EXPECT_TRUE(disableAds.RuntimeValue);
    toggles.dragToPickUpLootToggle->Press();
    EXPECT_FALSE(dragToPickUpLoot.RuntimeValue);
    // Quitting is what gets the changed flags saved here; the scene is destroyed right after it.
    run.scene.NotifyApplicationQuit();
  }
  // The flags were not reset by hand, but without a save this run would be a new game and return
  // them to their authored state, as the first run did with doubleResources. The switched values
  // can therefore only come from the save.
  SessionScene reloaded(assets);
  const auto toggles = addPanel(reloaded);
  reloaded.Run(assets, 1.0 / 60.0);
  EXPECT_TRUE(disableAds.RuntimeValue);
  EXPECT_TRUE(toggles.disableAdsToggle->IsOn());
  EXPECT_FALSE(dragToPickUpLoot.RuntimeValue);
  EXPECT_FALSE(doubleResources.RuntimeValue);
  // Showing the loaded state did not flip the flag back.
  EXPECT_FALSE(toggles.dragToPickUpLootToggle->IsOn());
  EXPECT_FALSE(toggles.doubleResourcesToggle->IsOn());
}

}  // namespace
}  // namespace redoubt
