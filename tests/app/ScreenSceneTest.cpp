// What the screen shows of the battle, on the game's own scene and shipped content: the wave
// switch, the Redoubt's line and bars at a fall, the bottom menu's tabs after an early fall, and
// colours that keep the field's things apart.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "app/GameContent.h"
#include "app/GameScene.h"
#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerVisualsBehavior.h"
#include "battle/combat/Damage.h"
#include "battle/redoubt/RedoubtHealthBehavior.h"
#include "battle/redoubt/RedoubtController.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/TemplateLibrary.h"
#include "platform/Clock.h"
#include "platform/FaultyStorage.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class ScreenScene : public ::testing::Test {
 protected:
  ScreenScene() {
    Input::Current() = Input{};
    Random::Shared().Seed(1);
    const ContentLoadResult loaded = content.Load(DefaultContentFolder());
    EXPECT_TRUE(loaded.Ok()) << loaded.Message();
    const ContentLoadResult built = game.Build(scene, {content.store, clock, &storage});
    EXPECT_TRUE(built.Ok()) << built.Message();
    ui = game.UiRoot();
    RunSeconds(0.1);  // the settings and the save are read, the first wave starts
  }
  ~ScreenScene() override { Input::Current() = Input{}; }

  void RunSeconds(double seconds) {
    for (long i = std::lround(seconds / kFrame); i > 0; --i) {
      clock.Advance(Duration(static_cast<double>(kFrame)));
      scene.RunFrame(kFrame);
    }
  }

  template <class T>
  T& Get(const char* name) {
    T* asset = content.store.Find<T>(name);
    EXPECT_NE(asset, nullptr) << name;
    return *asset;
  }

  SceneObject* At(std::string_view path) const {
    SceneObject* object = ui;
    std::size_t start = 0;
    while (object != nullptr && start <= path.size()) {
      std::size_t slash = path.find('/', start);
      if (slash == std::string_view::npos) slash = path.size();
      object = object->FindChild(path.substr(start, slash - start));
      start = slash + 1;
    }
    return object;
  }

  // Whether the bottom menu shows the top tab of this title, with the menu open.
  bool TabShown(const char* title) {
    Toggle& menu = *At("Bottom Menu Bar/Bottom Menu Buttons/Upgrades Button")->GetComponent<Toggle>();
    if (!menu.IsOn()) menu.Press();
    RunSeconds(0.05);
    for (SceneObject* tab : At("Bottom Menu Bar/Upgrades Page/Tab Buttons")->Children()) {
      const Text* label = tab->GetComponentInChildren<Text>();
      if (label != nullptr && label->PlainText() == title) return tab->ActiveInHierarchy();
    }
    return false;
  }

  RedoubtController& Redoubt() { return *scene.FindByName("Redoubt")->GetComponent<RedoubtController>(); }

  FaultyStorage storage;
  FakeClock clock;
  GameContent content;
  GameScene game;
  Scene scene;
  SceneObject* ui = nullptr;
};

// The switch reads "Auto": ticked, with the advance picture, while the waves go on by themselves;
// empty, with the loop picture, while the same wave comes again.
TEST_F(ScreenScene, TheAutoSwitchIsTickedWithTheAdvancePictureWhileTheWavesAdvance) {
  BoolVariable& autoAdvance = Get<BoolVariable>("waveAutoAdvance");
  Toggle& toggle = *At("Wave Auto Advance")->GetComponent<Toggle>();
  const Image& icon = *At("Wave Auto Advance/Icon")->GetComponent<Image>();
  ASSERT_TRUE(autoAdvance.RuntimeValue);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_EQ(icon.GetSprite().name, "Advance Wave");

  toggle.Press();
  EXPECT_FALSE(autoAdvance.RuntimeValue);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(icon.GetSprite().name, "Loop Wave");

  // The stopping wave switches it off by itself; the box follows.
  toggle.Press();
  Get<IntVariable>("stoppingWave").RuntimeValue = 2;
  Get<IntVariable>("currentWave").RuntimeValue = 2;
  EventManager::TriggerEvent(Event::OnNewWaveStarted, EventParam(std::vector<EventValue>{2, 10, 0, false}));
  EXPECT_FALSE(autoAdvance.RuntimeValue);
  EXPECT_FALSE(toggle.IsOn());
  EXPECT_EQ(icon.GetSprite().name, "Loop Wave");
}

// The hit that fells the Redoubt takes its health to -8; the line and the bar stop at 0.
TEST_F(ScreenScene, TheFallingRedoubtShowsNoHealthBelowZero) {
  scene.FindByName("Redoubt")->GetComponent<RedoubtHealthBehavior>()->Health(5);
  Damage hit;
  hit.damage = 13.0;
  ASSERT_TRUE(Redoubt().TakeDamage(nullptr, hit, {0, 0}));
  EXPECT_EQ(Get<IntVariable>("redoubtHealth").RuntimeValue, -8) << "the health itself goes below 0";
  const std::string& line = At("Redoubt Status")->GetComponent<Text>()->PlainText();
  EXPECT_EQ(line.rfind("Redoubt 0/100 HP", 0), 0u) << line;
  RunSeconds(0.5);  // the bar's 0.2 s ease is over
  // An empty bar: 0 x 1.21 + 0.5 wide.
  EXPECT_FLOAT_EQ(scene.FindByName("Health Bar")->GetComponent<ShapeRenderer>()->size.x, 0.5f);
}

// A first fall at wave 23 pays medals and a run later in the game starts at level 1: the medals
// and the stars have their tabs all the same.
TEST_F(ScreenScene, AfterAnEarlyFallTheMedalsAndTheShopHaveTheirTabs) {
  EXPECT_FALSE(TabShown("Prestige")) << "the player holds no medals";
  EXPECT_FALSE(TabShown("Shop")) << "a new game has not reached its sixth wave";

  Get<IntVariable>("currentWave").RuntimeValue = 23;
  Get<IntVariable>("highestWave").RuntimeValue = 23;
  Get<DoubleVariable>("starsAmount").RuntimeValue = 30.0;
  Damage fatal;
  fatal.damage = 1.0e9;
  ASSERT_TRUE(Redoubt().TakeDamage(nullptr, fatal, {0, 0}));
  RunSeconds(2.5);
  SceneObject* collect = scene.FindByName("Collect Button");
  ASSERT_NE(collect, nullptr);
  ASSERT_TRUE(collect->GetComponent<Button>()->Press());
  RunSeconds(0.5);
  ASSERT_GE(Get<DoubleVariable>("prestigeMedalsAmount").RuntimeValue, 1.0);
  EXPECT_EQ(Get<IntVariable>("redoubtLevel").RuntimeValue, 1);

  EXPECT_TRUE(TabShown("Prestige")) << "the medals just paid can be spent";
  EXPECT_TRUE(TabShown("Shop")) << "the stars can buy their units at level 1";
}

struct Rgb {
  float r, g, b;
};

float Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

Rgb Over(Color color, Rgb ground) {
  return {color.r * color.a + ground.r * (1 - color.a), color.g * color.a + ground.g * (1 - color.a),
          color.b * color.a + ground.b * (1 - color.a)};
}

TEST_F(ScreenScene, TheShieldBarAndTheHealthBarDifferAndASplatIsNoAttacker) {
  // The shield opens at wave 15.
  Get<IntVariable>("highestWave").RuntimeValue = 15;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  RunSeconds(3.0);  // it comes up after its recharge delay of 2 s, with its bar
  SceneObject* bar = scene.FindByName("Shield Charge Bar");
  ASSERT_NE(bar, nullptr) << "the shield's bar is not shown";
  const ShapeRenderer& shieldBar = *bar->GetComponent<ShapeRenderer>();
  const ShapeRenderer& healthBar = *scene.FindByName("Health Bar")->GetComponent<ShapeRenderer>();
  const Color shield = shieldBar.color;
  const Color health = healthBar.color;
  EXPECT_GT(Distance({shield.r, shield.g, shield.b}, {health.r, health.g, health.b}), 0.5f)
      << "shield " << shield.r << "," << shield.g << "," << shield.b << " health " << health.r << "," << health.g
      << "," << health.b;
  EXPECT_GT(shield.b, shield.g) << "the shield's bar is blue";
  EXPECT_EQ(shieldBar.pattern, ShapePattern::Segmented) << "told from the health bar by its look as well";
  EXPECT_EQ(healthBar.pattern, ShapePattern::Solid);

  // The battlefield's ground as the window clears it: 13, 18, 23.
  const Rgb ground{13 / 255.0f, 18 / 255.0f, 23 / 255.0f};
  SceneObject& decal = scene.Instantiate(*game.Templates()->Find("Splat Decal"), {}, 0.0f);
  const Rgb splat = Over(decal.Children().front()->GetComponent<ShapeRenderer>()->color, ground);
  SceneObject& attacker = scene.Instantiate(*game.Templates()->Find("Attacker"), {}, 0.0f);
  auto& visuals = *attacker.GetComponent<AttackerVisualsBehavior>();
  int kinds = 0;
  for (const AttackerData* kind : content.store.All<AttackerData>()) {
    visuals.Initialize(*kind);
    const Color body = attacker.GetComponent<ShapeRenderer>()->color;
    // A stain on the ground: at least twice as near the ground as the nearest attacker.
    EXPECT_LT(2.0f * Distance(splat, ground), Distance(splat, Over(body, ground))) << kind->Name();
    ++kinds;
  }
  EXPECT_GT(kinds, 5);
}

}  // namespace
}  // namespace redoubt
