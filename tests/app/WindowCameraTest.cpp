#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/WindowRunner.h"
#include "battle/weapons/CameraController.h"
#include "core/EventManager.h"
#include "core/EventParam.h"
#include "core/content/ContentStore.h"
#include "core/FloatingTextType.h"
#include "platform/CameraView.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/Window.h"
#include "platform/window/WorldView.h"
#include "session/SettingData.h"
#include "tests/EngineState.h"
#include "tests/ScratchFolder.h"

namespace redoubt {
namespace {

namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60.0f;

// The real game in a window that exists only in memory, of a chosen size, in a data folder of
// its own; started and run for a first second.
class WindowCamera : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  WindowCamera() {
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  }
  ~WindowCamera() override {
    game.reset();
  }

  // A skip in here leaves only this function, not the test that called it. The old game is dropped
  // first, so after a skip game is null and the caller can tell.
  void Start(int width, int height) {
    LogCapture quiet;
    game.reset();
    {
      // The probe closes at the end of this block, before the game opens a window of its own.
      Window probe;
      WindowSettings probeSettings;
      probeSettings.softwareRenderer = true;
      if (!probe.Open(probeSettings)) GTEST_SKIP() << "no window can open here: " << probe.Error();
    }
    Options options;
    options.seed = 5;
    options.dataDirectory = folder.string();
    WindowRunSettings settings;
    settings.softwareRenderer = true;
    game = std::make_unique<WindowGame>(options, clock, settings);
    game->OpenAtSize(width, height);
    ASSERT_TRUE(game->Start());
    Run(1.0f);
  }

  void Run(float seconds) {
    LogCapture quiet;
    // Rounded to the nearest frame, since 1/60 is not exact in a float and plain truncation could
    // lose one: 1.5 seconds is 90 frames.
    for (int frame = 0; frame < static_cast<int>(seconds / kFrame + 0.5f); ++frame) game->RunFrame(kFrame);
  }

  CameraView& Camera() { return *game->Game().Links().mainCamera; }
  CameraController& Controller() {
    return *game->GetScene().FindByName("Main Camera")->GetComponent<CameraController>();
  }
  // Where the world origin, the Redoubt, was last drawn.
  Vector2 RedoubtPixel() const { return game->View().WorldToPixel({0.0f, 0.0f}); }

  testing::ScratchFolder scratch;
  const fs::path folder = scratch.Path();
  FakeClock clock;
  std::unique_ptr<WindowGame> game;
};

// The bottom menu covers the lower 960 interface units; the view glides so the Redoubt stands
// in the strip above it, at the screen height the controller aims at:
// H - (200 s + (H - 200 s - 960 s) / 2) pixels from the top.
TEST_F(WindowCamera, OpeningTheBottomMenuGlidesTheDrawnFieldAboveItAndClosingItBringsItBack) {
  struct Case {
    int width, height;
    float scale;
  };
  for (const Case& c : {Case{540, 960, 0.5f}, Case{1080, 2340, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Start(c.width, c.height);
    if (!game) return;
    ASSERT_EQ(game->WindowHeight(), c.height);
    EXPECT_FLOAT_EQ(Camera().uiScaleFactor, c.scale);
    game->DrawFrame();
    const float height = static_cast<float>(c.height);
    // Closed: the Redoubt in the middle of the field the top bar (520 units) and the strip over
    // the bottom menu's buttons (290 units) leave free, 115 units below the screen's middle.
    const float resting = height / 2 + 115.0f * c.scale;
    EXPECT_NEAR(RedoubtPixel().y, resting, 1.0f) << "closed: the Redoubt in the free field's middle";

    Toggle& upgrades = *game->GetScene().FindByName("Upgrades Button")->GetComponent<Toggle>();
    ASSERT_TRUE(upgrades.Press());
    ASSERT_TRUE(Controller().bottomMenuBarOpen);
    Run(1.5f);
    game->DrawFrame();
    const float aim = 200.0f * c.scale + (height - 200.0f * c.scale - 960.0f * c.scale) / 2;
    EXPECT_NEAR(RedoubtPixel().y, aim, 2.0f);
    EXPECT_LT(RedoubtPixel().y, height - 960.0f * c.scale) << "above the menu's top edge";
    EXPECT_NEAR(RedoubtPixel().x, c.width / 2.0f, 1.0f);

    ASSERT_TRUE(upgrades.Press());
    Run(1.5f);
    game->DrawFrame();
    EXPECT_NEAR(RedoubtPixel().y, resting, 1.0f) << "closed again";
  }
}

// A new game's view shows the whole spawn ring (radius 10, one unit more for an attacker on it
// and its loot) between the top bar (its lowest row ends 520 units down) and the bottom menu's
// buttons (150 units), on a small and a tall phone alike. At 540 x 960 the ring's 22 units span
// the 540-pixel width: 11 x 960 / 540 = 19.56 half-heights, 24.5 pixels a unit. Zooming out
// goes back to that framing however far the player zoomed in.
TEST_F(WindowCamera, TheStartingViewFramesTheSpawnRingInTheFreeFieldAndTheZoomCanReturnToIt) {
  struct Case {
    int width, height;
    float scale;
    float size;
  };
  for (const Case& c : {Case{540, 960, 0.5f, 11.0f * 960.0f / 540.0f}, Case{1080, 2340, 1.0f, 11.0f * 2340.0f / 1080.0f}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    Start(c.width, c.height);
    if (!game) return;
    game->DrawFrame();
    EXPECT_NEAR(game->View().orthographicSize, c.size, 1e-3f);
    const float top = 520.0f * c.scale;
    const float bottom = static_cast<float>(c.height) - 150.0f * c.scale;
    for (const Vector2 point : {Vector2{11.0f, 0.0f}, Vector2{-11.0f, 0.0f}, Vector2{0.0f, 11.0f}, Vector2{0.0f, -11.0f}}) {
      const Vector2 pixel = game->View().WorldToPixel(point);
      EXPECT_GE(pixel.x, -0.5f) << point.x << ", " << point.y;
      EXPECT_LE(pixel.x, c.width + 0.5f) << point.x << ", " << point.y;
      EXPECT_GT(pixel.y, top) << point.x << ", " << point.y << ": clear of the top bar";
      EXPECT_LT(pixel.y, bottom) << point.x << ", " << point.y << ": clear of the bottom menu";
    }
    Controller().Zoom(-100.0f, 1.0f);
    Run(1.5f);
    EXPECT_NEAR(game->View().orthographicSize, 3.0f, 1e-3f);
    Controller().Zoom(100.0f, 1.0f);
    Run(1.5f);
    EXPECT_NEAR(game->View().orthographicSize, c.size, 1e-3f) << "the zoom's upper bound keeps the framing";
  }
}

TEST_F(WindowCamera, ATapLandsOnTheFieldPointUnderItInTheZoomedView) {
  Start(540, 960);
  if (!game) return;
  Controller().Zoom(-100.0f, 1.0f);  // from the framing all the way in, to 3: 160 pixels per unit
  Run(1.5f);
  EXPECT_NEAR(game->View().orthographicSize, 3.0f, 1e-3f);
  Input& input = Input::Current();
  input.pointerScreenPosition = {270.0f + 160.0f, 480.0f - 80.0f};
  game->RunFrame(kFrame);
  EXPECT_NEAR(input.pointerWorldPosition.x, 1.0f, 1e-2f);
  // The view looks 57.5 pixels (115 units at scale 0.5) above the Redoubt, which stands in the
  // middle of the free field: -80 / 160 + 57.5 / 160.
  EXPECT_NEAR(input.pointerWorldPosition.y, -0.140625f, 1e-2f);
  EXPECT_FLOAT_EQ(game->Game().Links().mainCamera->orthographicSize, game->View().orthographicSize)
      << "the window draws through the game's view";
}

// A damage number over the Redoubt, as a hit sends it.
void SendDamageText(SceneObject* anchor, const std::string& text, const Sprite* icon = nullptr,
                    FloatingTextType type = FloatingTextType::Damage) {
  const EventParam param(std::vector<EventValue>{anchor, text, Color::White(), icon, type, 0.0f});
  EventManager::TriggerEvent(Event::OnFloatingTextDispatched, param);
}

// Matches the whole plain text and gives null when no such text is drawn. The pointer leads into
// the drawer's own list, so look again after each DrawFrame instead of keeping it.
const DrawnWorldText* Drawn(const SceneRenderer& drawer, const std::string& text) {
  for (const DrawnWorldText& drawn : drawer.WorldTexts()) {
    if (drawn.text->PlainText() == text) return &drawn;
  }
  return nullptr;
}

TEST_F(WindowCamera, ADamageNumberIsDrawnOverItsAnchorAndRisesWhileTheSettingAllowsIt) {
  Start(540, 960);
  if (!game) return;
  SceneObject* redoubt = game->GetScene().FindByName("Redoubt");
  ASSERT_NE(redoubt, nullptr);
  SendDamageText(redoubt, "12345");
  game->RunFrame(kFrame);
  game->DrawFrame();
  const DrawnWorldText* number = Drawn(game->Drawer(), "12345");
  ASSERT_NE(number, nullptr);
  // 0.3 world units above the Redoubt at 96 pixels per unit, a 36-unit text 0.36 units tall.
  const float ppu = game->View().PixelsPerUnit();
  EXPECT_NEAR(number->pixelsPerUnit, ppu * kWorldTextScale, 1e-4f);
  EXPECT_NEAR(number->box.x + number->box.width / 2, 270.0f, 1.0f);
  const float firstMiddle = number->box.y + number->box.height / 2;
  // The Redoubt stands 57.5 pixels below the screen's middle, in the middle of the free field.
  EXPECT_NEAR(firstMiddle, 480.0f + 57.5f - 0.3f * ppu, 0.1f * ppu);
  EXPECT_EQ(number->icon, nullptr);

  Run(0.5f);
  game->DrawFrame();
  number = Drawn(game->Drawer(), "12345");
  ASSERT_NE(number, nullptr);
  // 100 of the text's own units a second, a world unit: half a unit up in half a second.
  EXPECT_NEAR(firstMiddle - (number->box.y + number->box.height / 2), 0.5f * ppu, 0.1f * ppu);
  Run(1.0f);
  game->DrawFrame();
  EXPECT_EQ(Drawn(game->Drawer(), "12345"), nullptr) << "faded out and back in the pool";

  SettingData& settings = *game->Game().Content()->Find<SettingData>("settings");
  settings.DamageText(false);
  const Sprite coin{"Gold Coin"};
  SendDamageText(redoubt, "999");
  SendDamageText(redoubt, "+7", &coin, FloatingTextType::Pickup);
  game->RunFrame(kFrame);
  game->DrawFrame();
  EXPECT_EQ(Drawn(game->Drawer(), "999"), nullptr) << "damage numbers are off";
  const DrawnWorldText* pickup = Drawn(game->Drawer(), "+7");
  ASSERT_NE(pickup, nullptr) << "pickups still show";
  ASSERT_NE(pickup->icon, nullptr) << "with the currency's icon";
  EXPECT_LT(pickup->iconBox.x + pickup->iconBox.width, pickup->box.x + 1.0f) << "left of the amount";
}

// Three shots landing on one attacker in one frame, two coins picked up side by side: each text
// is raised a little over the one before, so none is printed over another, and the stack stays
// close to what it belongs to.
TEST_F(WindowCamera, TextsStartingTogetherAtOneSpotAreStackedALittleApart) {
  Start(540, 960);
  if (!game) return;
  SceneObject* redoubt = game->GetScene().FindByName("Redoubt");
  ASSERT_NE(redoubt, nullptr);
  for (int i = 0; i < 3; ++i) SendDamageText(redoubt, "96");
  game->RunFrame(kFrame);
  game->DrawFrame();
  std::vector<float> middles;
  float height = 0.0f;
  for (const DrawnWorldText& drawn : game->Drawer().WorldTexts()) {
    if (drawn.text->PlainText() != "96") continue;
    middles.push_back(drawn.box.y + drawn.box.height / 2);
    height = drawn.box.height;
  }
  ASSERT_EQ(middles.size(), 3u);
  std::sort(middles.begin(), middles.end());
  const float ppu = game->View().PixelsPerUnit();
  for (std::size_t i = 1; i < middles.size(); ++i) {
    EXPECT_GE(middles[i] - middles[i - 1], height * 0.6f) << "two of the numbers cover each other";
  }
  EXPECT_LE(middles.back() - middles.front(), 1.0f * ppu) << "the stack stays within a unit of its anchor";

  // A text a second later at the same spot starts at the bottom of the stack again.
  Run(1.0f);
  SendDamageText(redoubt, "17");
  game->RunFrame(kFrame);
  game->DrawFrame();
  const DrawnWorldText* later = Drawn(game->Drawer(), "17");
  ASSERT_NE(later, nullptr);
  EXPECT_NEAR(later->box.y + later->box.height / 2, middles.back(), 0.1f * ppu);
}

// A word over an attacker at the screen's edge is drawn whole, at a small phone's size and a
// tall one's.
TEST_F(WindowCamera, AWordOverSomethingAtTheScreensEdgeIsDrawnWhole) {
  for (const auto& [width, height] : {std::pair{540, 960}, std::pair{1080, 2340}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    Start(width, height);
    if (!game) return;
    const float halfWidth = game->View().orthographicSize * static_cast<float>(width) / static_cast<float>(height);
    SceneObject& left = game->GetScene().CreateObject("Left Edge");
    left.SetPosition({-halfWidth + 0.05f, 1.0f, 0.0f});
    SceneObject& right = game->GetScene().CreateObject("Right Edge");
    right.SetPosition({halfWidth - 0.05f, -1.0f, 0.0f});
    SendDamageText(&left, "Reflect");
    SendDamageText(&right, "Menacing Stalker");
    game->RunFrame(kFrame);
    game->DrawFrame();
    for (const char* word : {"Reflect", "Menacing Stalker"}) {
      const DrawnWorldText* drawn = Drawn(game->Drawer(), word);
      ASSERT_NE(drawn, nullptr) << word;
      EXPECT_GE(drawn->box.x, 0.0f) << word;
      EXPECT_LE(drawn->box.x + drawn->box.width, static_cast<float>(width)) << word;
    }
  }
}

}  // namespace
}  // namespace redoubt
