// The skill bar on the game's own scene with the shipped screen layout, without a window: it
// sits above the bottom menu's buttons and moves up above the open page and back.

#include <gtest/gtest.h>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "app/WindowRunner.h"
#include "battle/weapons/skills/SkillBarController.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "ui/ScreenLayout.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class SkillBarLayout : public ::testing::Test {
 protected:
  SkillBarLayout() {
    EXPECT_TRUE(content.Load(DefaultContentFolder()).Ok());
    EXPECT_TRUE(game.Build(scene, {content.store, clock, &storage}).Ok());
    Options options;
    EXPECT_TRUE(layout.LoadFile(ScreenLayoutFile(options).string()).Ok());
    ApplyScreenLayout(*game.UiRoot(), layout);
    Frames(2);
    bar = scene.FindComponent<SkillBarController>();
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) scene.RunFrame(kFrame);
  }
  void PressMenu() { scene.FindByName("Upgrades Button")->GetComponent<Toggle>()->Press(); }
  // The bar's box as y offsets from its parent's bottom edge (boxes count y down).
  std::pair<float, float> Span() const {
    const RectTransform& box = *bar->skillBarRect;
    return {box.offsetMin.y, box.offsetMax.y};
  }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
  ScreenLayout layout;
  SkillBarController* bar = nullptr;
};

// The bar is 160 units tall. Closed, its centre stands 280 above the strip's bottom: 200 to 360.
// Open, 160 / 2 + 960 + 24 = 1064: from 984 to 1144, 24 above the 960-unit page.
TEST_F(SkillBarLayout, TheBarMovesAboveTheOpenBottomMenuAndBackWhenItCloses) {
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->skillBarRect, nullptr);
  using Span = std::pair<float, float>;
  EXPECT_EQ(this->Span(), Span(-360.0f, -200.0f));
  PressMenu();
  EXPECT_TRUE(bar->BottomPanelOpen());
  EXPECT_EQ(bar->AnchoredY(), 1064.0f);
  EXPECT_EQ(this->Span(), Span(-1144.0f, -984.0f));
  PressMenu();
  EXPECT_FALSE(bar->BottomPanelOpen());
  EXPECT_EQ(this->Span(), Span(-360.0f, -200.0f));
  // A window opened over the open menu closes it, and the bar comes down with it.
  PressMenu();
  ASSERT_TRUE(bar->BottomPanelOpen());
  scene.FindByName("Statistics Button")->GetComponent<Button>()->Press();
  EXPECT_FALSE(bar->BottomPanelOpen());
  EXPECT_EQ(this->Span(), Span(-360.0f, -200.0f));
}

}  // namespace
}  // namespace redoubt
