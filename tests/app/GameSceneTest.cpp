#include "app/GameScene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameContent.h"
#include "app/HeadlessRunner.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "progression/features/FeatureLoadController.h"
#include "progression/features/FeatureManager.h"
#include "progression/features/FeatureSaveController.h"
#include "tests/EngineState.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The shipped content with one text replaced, in the given empty folder.
fs::path SpoiltContent(const fs::path& folder, const std::string& file, const std::string& written,
                       const std::string& replacement) {
  fs::copy(DefaultContentFolder(), folder);
  std::stringstream text;
  text << std::ifstream(folder / file).rdbuf();
  std::string spoilt = text.str();
  const std::size_t at = spoilt.find(written);
  EXPECT_NE(at, std::string::npos) << written;
  if (at != std::string::npos) spoilt.replace(at, written.size(), replacement);
  std::ofstream(folder / file, std::ios::trunc) << spoilt;
  return folder;
}

class GameSceneTest : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  GameSceneTest() { EXPECT_TRUE(content.Load(DefaultContentFolder()).Ok()); }

  // A store, a clock and a storage are handed over as references or pointers to the fixture's own
  // members, which outlive each test body.
  ContentLoadResult Build() { return game.Build(scene, {content.store, clock, &storage}); }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
};

// The order objects are built in is the order their components hear each event. A module
// added later may put objects in between; these keep their order.
TEST_F(GameSceneTest, TheModulesBuildTheSceneInTheOrderItsManagersHearEvents) {
  ASSERT_TRUE(Build().Ok());
  // The list gives the relative order only: objects not named here are skipped below, but a named
  // one that is missing, doubled or moved breaks the comparison.
  const std::vector<std::string> known = {
      "Event Manager", "Message Log", "Settings", "Game Controller", "Managers", "Managers/Currency Manager",
      "Managers/Statistics Manager", "Managers/Feature Manager", "Managers/Upgrade Manager",
      "Managers/Purchase Manager", "UI", "UI/Options Panel", "UI/Bonus Panel", "UI/Debug"};
  std::vector<std::string> objects;
  for (const SceneObject* object : scene.FindAllWithTag("Untagged")) {
    // Only the direct parent goes into the name, so "Currency Manager" under "Managers" becomes
    // "Managers/Currency Manager", while a root object keeps its bare name.
    std::string name = object->Parent() ? object->Parent()->Name() + "/" + object->Name() : object->Name();
    if (std::find(known.begin(), known.end(), name) != known.end()) objects.push_back(std::move(name));
  }
  EXPECT_EQ(objects, known);
  const auto& features = scene.FindByName("Feature Manager")->Components();
  // The size is asserted first because the next lines index the three components. Their order
  // counts too: loading comes before saving, and both before the manager.
  ASSERT_EQ(features.size(), 3u);
  EXPECT_NE(dynamic_cast<FeatureLoadController*>(features[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<FeatureSaveController*>(features[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<FeatureManager*>(features[2].get()), nullptr);
  EXPECT_EQ(game.UiRoot(), scene.FindByName("UI"));
}

// The options panel is built before the overlay it shows; the link between them still holds.
TEST_F(GameSceneTest, TheOptionsPanelShowsTheDebugOverlayBuiltAfterIt) {
  ASSERT_TRUE(Build().Ok());
  SceneObject& debugText = *scene.FindByName("Debug Text");
  scene.RunFrame(1.0f / 60.0f);  // the settings are read: no debug mode
  ASSERT_FALSE(debugText.ActiveSelf());
  // The toggle is reached the way a player would reach it, by first pressing the button for the
  // options.
  ASSERT_TRUE(scene.FindByName("Options Button")->GetComponent<Button>()->Press());
  scene.FindByName("Debug Mode")->GetComponent<Toggle>()->SetIsOn(true);
  EXPECT_TRUE(debugText.ActiveSelf());
}

TEST_F(GameSceneTest, ContentNamesTheTemplatesOfTheSupportUnits) {
  ASSERT_TRUE(Build().Ok());
  ASSERT_NE(game.Templates(), nullptr);
  for (const char* unit : {"Drone", "Bomber", "Tank", "Harvester"}) {
    EXPECT_NE(game.Templates()->Find(unit), nullptr) << unit;
  }
}

// A shop item naming a template nobody registered stops the game before it starts, as any
// other content error does, and nothing is written.
TEST(GameSceneStart, AMisspeltTemplateNameIsAContentErrorNamingFileAssetAndField) {
  const testing::ScratchFolder scratch;
  const fs::path folder = SpoiltContent(scratch / "content", "shop.json", "\"purchaseTemplate\": \"Drone\"",
                                        "\"purchaseTemplate\": \"Dron\"");
  const fs::path data = folder / "data";
  Options options;
  options.headless = true;
  options.seconds = 1.0;
  options.contentDirectory = folder.string();
  options.dataDirectory = data.string();
  ::testing::internal::CaptureStderr();
  const FakeClock clock;
  EXPECT_EQ(RunHeadless(options, clock), 1);
  const std::string error = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(error, HasSubstr((folder / "shop.json").generic_string() +
                               ", asset \"dronePurchase\" (PurchaseData), field \"purchaseTemplate\": unknown "
                               "template \"Dron\" (did you mean \"Drone\"?)"));
  EXPECT_FALSE(fs::exists(data / "saveData.txt"));
  EXPECT_FALSE(fs::exists(data / "settings.txt"));
}

// A part of the scene still reads the whole content: every module's kinds are registered.
TEST_F(GameSceneTest, APartOfTheModulesBuildsOnlyTheirObjects) {
  // The content in the store is still the full set; only the list of modules is cut down to two.
  ASSERT_TRUE(game.Build(scene, {content.store, clock, &storage}, GameModulesNamed({"core", "shop"})).Ok());
  EXPECT_NE(scene.FindByName("Purchase Manager"), nullptr);
  EXPECT_EQ(scene.FindByName("Game Controller"), nullptr);
  EXPECT_EQ(scene.FindByName("Options Panel"), nullptr);
}

TEST(GameSceneBuild, AnAssetTheModulesNeedMissingFromTheContentStopsTheBuild) {
  GameContent content;
  // The store gets one valid asset, so loading succeeds and the errors can come only from the
  // build.
  ASSERT_TRUE(
      content.store.LoadText("core.json", R"([{"kind": "IntVariable", "name": "purchaseMultiplier", "InitialValue": 0}])")
          .Ok());
  FakeClock clock;
  GameScene game;
  Scene scene;
  const ContentLoadResult built = game.Build(scene, {content.store, clock});
  // ElementsAre wants exactly these three errors in this order, so the build must gather all
  // missing assets instead of stopping at the first.
  EXPECT_THAT(built.errors, ElementsAre(HasSubstr("the game needs a SettingData \"settings\""),
                                        HasSubstr("the game needs a CurrencyData \"Money\""),
                                        HasSubstr("the game needs a DoubleVariable \"startingMoney\"")));
  // Neither object exists after the failure, so a refused build does not leave these parts of the
  // scene behind.
  EXPECT_EQ(scene.FindByName("Game Controller"), nullptr);
  EXPECT_EQ(scene.FindByName("Managers"), nullptr);
}

}  // namespace
}  // namespace redoubt
