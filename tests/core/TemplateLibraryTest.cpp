/*
 * Checks how content files refer to scene templates by name. Loading reads the names, Register
 * creates the templates, and Check then matches the two, filling in pointers and reporting each
 * unknown name with its file, asset and field. Content can therefore be loaded before its
 * templates exist, as these tests do, but its template pointers are usable only after Check.
 */
#include "core/TemplateLibrary.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/content/ContentReader.h"
#include "core/content/ContentStore.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

using ::testing::ElementsAre;

// An asset that keeps one template itself and names another, as the loot and the shop items do.
class Spawnable : public DataAsset {
 public:
  const SceneObject* spawned = nullptr;
  std::string shownAs;
};

class TemplateLibraryTest : public ::testing::Test {
 protected:
  TemplateLibraryTest() : library(scene) {
    registry.Register<Spawnable>("Spawnable", [](Spawnable& item, ContentReader& reader) {
      // The name is read here, but spawned stays null until Check finds the template.
      reader.GetTemplate("spawned", item.spawned);
      // Keeps just the text. The name is still checked later, and an empty one is allowed.
      reader.GetRecord("look", [&](ContentReader& look) { item.shownAs = look.GetOptionalTemplateName("template"); });
    });
  }

  ContentLoadResult Load(const std::string& text) { return store.LoadText("spawn.json", text); }

  // The order matters: the library is built from the scene and the store from the registry, so
  // each has to follow what it uses.
  Scene scene;
  TemplateLibrary library;
  ContentRegistry registry;
  ContentStore store{registry};
};

TEST_F(TemplateLibraryTest, ContentGetsTheTemplatesItNamesOnceTheyAreRegistered) {
  // Loads before anything is registered, which must succeed because names aren't matched yet.
  ASSERT_TRUE(Load(R"([{"kind": "Spawnable", "name": "loot", "spawned": "Coin", "look": {"template": "Drone"}},
                       {"kind": "Spawnable", "name": "plain", "spawned": "Coin", "look": {"template": ""}}])")
                  .Ok());
  const SceneObject* coin = library.Register("Coin", [](SceneObject&) {});
  library.Register("Drone", [](SceneObject&) {});
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->IsTemplate());
  EXPECT_EQ(library.Find("Coin"), coin);

  const ContentLoadResult checked = library.Check(store);
  EXPECT_TRUE(checked.Ok()) << checked.Message();
  EXPECT_EQ(store.Find<Spawnable>("loot")->spawned, coin);
  EXPECT_EQ(store.Find<Spawnable>("loot")->shownAs, "Drone");
  EXPECT_EQ(store.Find<Spawnable>("plain")->shownAs, "");  // no template, nothing to check
}

TEST_F(TemplateLibraryTest, EveryMisspeltTemplateNameIsAProblemNamingFileAssetAndField) {
  ASSERT_TRUE(
      Load(R"([{"kind": "Spawnable", "name": "loot", "spawned": "Coins", "look": {"template": "Dron"}}])").Ok());
  // Registered under close but different names, so that Check has something to suggest.
  library.Register("Coin", [](SceneObject&) {});
  library.Register("Drone", [](SceneObject&) {});
  // Both problems come from one pass: the first doesn't stop the check. A field inside a record is
  // reported with its path, as in look.template.
  EXPECT_THAT(library.Check(store).errors,
              ElementsAre("spawn.json, asset \"loot\" (Spawnable), field \"spawned\": unknown template \"Coins\" "
                          "(did you mean \"Coin\"?)",
                          "spawn.json, asset \"loot\" (Spawnable), field \"look.template\": unknown template \"Dron\" "
                          "(did you mean \"Drone\"?)"));
  // An unknown name leaves the pointer null and not set to the suggested template.
  EXPECT_EQ(store.Find<Spawnable>("loot")->spawned, nullptr);
}

TEST_F(TemplateLibraryTest, AnEmptyOrMissingRequiredTemplateIsAContentError) {
  // Unlike a misspelt name, this already fails at load, with no Check and no templates registered.
  // The look record is present in both texts, so the message holds only the one problem.
  EXPECT_EQ(Load(R"([{"kind": "Spawnable", "name": "loot", "look": {}}])").Message(),
            "spawn.json, asset \"loot\" (Spawnable), field \"spawned\": missing required field");
  EXPECT_EQ(Load(R"([{"kind": "Spawnable", "name": "loot", "spawned": "", "look": {}}])").Message(),
            "spawn.json, asset \"loot\" (Spawnable), field \"spawned\": expected the name of a template, found an "
            "empty text");
}

TEST_F(TemplateLibraryTest, ASecondTemplateOfOneNameIsRefusedAndTheFirstKept) {
  LogCapture log;
  SceneObject* first = library.Register("Coin", [](SceneObject&) {});
  // The caller gets null and not the existing template, so a result from Register has to be
  // checked before use.
  EXPECT_EQ(library.Register("Coin", [](SceneObject&) {}), nullptr);
  EXPECT_EQ(library.Register("", [](SceneObject&) {}), nullptr);
  EXPECT_EQ(library.Find("Coin"), first);
  // Neither refused call leaves a name behind.
  EXPECT_THAT(library.Names(), ElementsAre("Coin"));
  EXPECT_TRUE(log.Contains("Template \"Coin\" is registered twice or has no name; the second is ignored."));
}

}  // namespace
}  // namespace redoubt
