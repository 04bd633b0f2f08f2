/*
 * Checks how the interface renderer shrinks, fades and flashes windows, texts, the underlay and
 * list entries as an Animator advances. The fixture holds a scene with one window, a renderer and
 * an in-memory canvas. A test moves the animator to a chosen moment with explicit Advance calls,
 * draws or lays out the tree, then measures pixels or asks what a press would hit. Scene and
 * animator keep their state through a test, so the order of Open, Play and Advance decides what
 * the next frame shows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/Animator.h"
#include "platform/AnimatorDefinition.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/window/SoftwareCanvas.h"
#include "platform/window/TextRenderer.h"
#include "platform/window/UiRenderer.h"

namespace redoubt {
namespace {

const UiRenderer::Motions kMotions{};

// The window look: a resting state that loops for ever and a short hide clip back to it.
std::shared_ptr<const AnimatorDefinition> WindowMotion() {
  // The definition holds names, lengths and follow-on states but no scale or opacity: the renderer
  // works those out from the animator's state. Being static and const, one definition serves every
  // fixture.
  static const auto definition = std::make_shared<const AnimatorDefinition>(AnimatorDefinition{
      .defaultState = kMotions.showState,
      .states = {{.name = kMotions.showState, .clipLength = 1.0f, .loop = true},
                 {.name = kMotions.hideState, .clipLength = 0.15f, .nextState = kMotions.showState}}});
  return definition;
}

std::shared_ptr<const AnimatorDefinition> EntryMotion() {
  static const auto definition = std::make_shared<const AnimatorDefinition>(AnimatorDefinition{
      .defaultState = "Normal",
      .states = {{.name = "Normal", .clipLength = 1.0f, .loop = true},
                 {.name = kMotions.flashState, .clipLength = 0.2f, .nextState = "Normal"}},
      .transitions = {{.to = kMotions.flashState, .trigger = "List Item Flash"}}});
  return definition;
}

// What the canvas shows: how many pixels are lit, how bright the brightest is, and where the
// lit ones lie.
struct Ink {
  int count = 0;
  int brightest = 0;
  // The edges start beyond the canvas on the far side, so the first lit pixel replaces all four
  // through min and max. With nothing lit they keep these values, so they mean something only when
  // count is above zero.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

// The top-left 200 x 200 pixels of a full-sized reference screen (one pixel per unit), with a
// 160-unit window in the middle of it.
class UiMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!canvas.Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
    window.AddComponent<RectTransform>(Vector2{0, 0}, Vector2{0, 0}, Vector2{20, 20}, Vector2{180, 180});
    animator = &window.AddComponent<Animator>(WindowMotion());
  }
  // Clears the canvas first, because a smaller or fainter frame drawn over the last one would
  // leave old pixels to be counted.
  Ink Draw(Color ground = Color::Black()) {
    canvas.Draw().Clear(ground);
    ui.Draw(&root, {0, 0, 1080, 1920}, canvas.Draw());
    Ink ink;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) {
        const Rgba pixel = canvas.Pixel(x, y);
        // Brightness is the strongest channel, so pure red counts as 255. Values up to 8 pass as
        // dark, which keeps almost invisible pixels out of the count and the edges.
        const int bright = std::max({pixel.r, pixel.g, pixel.b});
        if (bright <= 8) continue;
        ++ink.count;
        ink.brightest = std::max(ink.brightest, bright);
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
    }
    return ink;
  }
  // The resting state from its start, as a window that has just been opened.
  void Open() {
    // Switching off first makes the activation a real change, since the window may still be active
    // from an earlier step.
    window.SetActive(false);
    window.SetActive(true);
  }

  Scene scene;
  SceneObject& root = scene.CreateObject("UI");
  SceneObject& window = scene.CreateObject("Window", &root);
  Animator* animator = nullptr;
  UiRenderer ui;
  SoftwareCanvas canvas{200, 200};
};

TEST_F(UiMotion, AWindowInItsShowOrHideMotionIsDrawnSmallerAndFainterAboutItsCentre) {
  window.GetComponent<RectTransform>()->background = Color::White();
  Open();
  animator->Advance(kMotions.showSeconds * 2);
  const Ink shown = Draw();
  ASSERT_EQ(shown.count, 160 * 160);
  ASSERT_EQ(shown.brightest, 255);

  struct Case {
    const char* name;
    bool hide;
    float seconds;
  };
  for (const Case c : {Case{"opening", false, kMotions.showSeconds / 2}, Case{"early in the opening", false, 0.02f},
                       Case{"hiding", true, 0.075f}}) {
    SCOPED_TRACE(c.name);
    Open();
    if (c.hide) animator->Play(kMotions.hideState);
    animator->Advance(c.seconds);
    const Ink moving = Draw();
    EXPECT_GT(moving.count, 0);
    EXPECT_LT(moving.count, shown.count);
    EXPECT_LT(moving.brightest, shown.brightest);
    // Area shrinks with the square of the scale, so the factor appears twice. The slack of 700
    // pixels is a little more than a one-pixel border around the full box, 4 x 160 = 640.
    EXPECT_GE(moving.count, static_cast<int>(shown.count * UiRenderer::kOpeningScale * UiRenderer::kOpeningScale) - 700)
        << "never smaller than the opening size";
    // The full box lights columns 20 to 179, whose middle is (20 + 179) / 2 = 99.5; shrinking
    // towards a corner would shift it.
    EXPECT_NEAR((moving.left + moving.right) / 2.0f, 99.5f, 1.0f);
    EXPECT_NEAR((moving.top + moving.bottom) / 2.0f, 99.5f, 1.0f);
  }

  Open();
  EXPECT_EQ(Draw().count, 0) << "invisible on the frame it opens";
  // The resting clip lasts one second and loops, so 1.5 seconds is halfway through its second
  // pass.
  animator->Advance(1.5f);
  EXPECT_EQ(Draw().count, shown.count) << "a later loop of the resting state does not open it again";
}

TEST_F(UiMotion, PressesHitTheDrawnBoxesAndAHidingWindowTakesNone) {
  SceneObject& behind = scene.CreateObject("Behind", &root);
  behind.AddComponent<RectTransform>(Vector2{0, 0}, Vector2{1, 1}, Vector2{}, Vector2{});
  Button& under = behind.AddComponent<Button>();
  // Drawn after what lies behind it.
  window.SetParent(nullptr, false);
  // The fixture created the window before Behind. Leaving and rejoining the root makes it the last
  // child, and later siblings are drawn on top.
  window.SetParent(&root, false);
  SceneObject& buy = scene.CreateObject("Buy", &window);
  buy.AddComponent<RectTransform>(Vector2{0, 0}, Vector2{1, 1}, Vector2{}, Vector2{});
  Button& button = buy.AddComponent<Button>();

  Open();
  animator->Advance(0.02f);
  ui.Layout(&root, {0, 0, 1080, 1920});
  // BoxOf gives null for an object that was not laid out, so Layout has to run first. A left edge
  // beyond 25 with the centre at 100 means a width under 150 units, and it leaves x = 22 outside
  // the drawn box although the laid-out box starts at 20.
  const PixelRect drawn = *ui.BoxOf(buy);
  EXPECT_GT(drawn.x, 25.0f) << "drawn smaller than its 160-unit box";
  EXPECT_NEAR(drawn.Centre().x, 100.0f, 0.01f);
  EXPECT_EQ(ui.WidgetAt({100, 100}), &button);
  EXPECT_EQ(ui.WidgetAt({22, 100}), &under) << "inside the laid-out box, outside the drawn one";

  animator->Advance(1.0f);
  ui.Layout(&root, {0, 0, 1080, 1920});
  EXPECT_EQ(ui.WidgetAt({22, 100}), &button);

  animator->Play(kMotions.hideState);
  animator->Advance(0.01f);
  ui.Layout(&root, {0, 0, 1080, 1920});
  // The full-screen button behind is not returned either: the hiding window absorbs the press
  // instead of passing it down.
  EXPECT_EQ(ui.WidgetAt({100, 100}), nullptr) << "a second tap while it hides goes nowhere";
  EXPECT_TRUE(ui.OverUi({100, 100})) << "nor through it to the battlefield";
}

TEST_F(UiMotion, TheFadeReachesTextsAndTheUnderlayFollowsTheTopWindow) {
  SceneObject& label = scene.CreateObject("Label", &window);
  Text& text = label.AddComponent<Text>("W");
  text.SetFontSize(100.0f);
  text.SetColor(Color::White());
  std::string error;
  if (!canvas.Draw().Text().Open(error)) GTEST_SKIP() << error;

  Open();
  animator->Advance(1.0f);
  const Ink shown = Draw();
  ASSERT_GT(shown.count, 200);
  ASSERT_GT(shown.brightest, 200);
  Open();
  animator->Advance(0.02f);
  const Ink opening = Draw();
  EXPECT_GT(opening.count, 0);
  EXPECT_LT(opening.brightest, shown.brightest * 0.6f) << "the letters fade with their window";

  // A floating message fades by its own colour.
  animator->Advance(1.0f);
  // White at alpha 0.3 over black gives about 0.3 x 255 = 77, which is under half of a shown
  // brightness already known to exceed 200.
  text.SetColor(Color{1, 1, 1, 0.3f});
  EXPECT_LT(Draw().brightest, shown.brightest * 0.5f);
  // Letters in a tagged colour fade with their label too.
  text.SetText("<color=#FFFFFF>W</color>");
  EXPECT_LT(Draw().brightest, shown.brightest * 0.5f) << "a tagged colour kept its label from fading";
  label.SetActive(false);

  // The dimming is drawn before the window and fades with it, open or closing.
  SceneObject& underlay = scene.CreateObject(kMotions.underlay, &root);
  underlay.AddComponent<RectTransform>(Vector2{0, 0}, Vector2{1, 1}, Vector2{}, Vector2{});
  underlay.GetComponent<RectTransform>()->background = Color::White();
  window.SetParent(nullptr, false);
  window.SetParent(&root, false);
  const auto dimming = [&] {
    Draw();
    // The window starts at 20, so pixel (5, 5) shows the underlay alone.
    return canvas.Pixel(5, 5).r;
  };
  EXPECT_EQ(dimming(), 255) << "as bright as its window, which is shown";
  Open();
  animator->Advance(0.02f);
  const int opened = dimming();
  EXPECT_GT(opened, 8);
  EXPECT_LT(opened, 160);
  animator->Advance(1.0f);
  animator->Play(kMotions.hideState);
  animator->Advance(0.1f);
  EXPECT_LT(dimming(), 200);
  window.SetActive(false);
  EXPECT_EQ(dimming(), 255) << "without a window over it the underlay keeps its own colour";
}

TEST_F(UiMotion, ABoughtEntryFlashesLighterAndSettlesBack) {
  window.GetComponent<RectTransform>()->background = Color{0.2f, 0.2f, 0.3f, 1.0f};
  // Takes the window past its opening, so that its own fade does not mix into the shades compared
  // below.
  animator->Advance(1.0f);
  SceneObject& entry = scene.CreateObject("Entry", &window);
  entry.AddComponent<RectTransform>(Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 0}, Vector2{0, 60});
  entry.GetComponent<RectTransform>()->background = Color{0.3f, 0.3f, 0.3f, 1.0f};
  SceneObject& bare = scene.CreateObject("Bare Entry", &window);
  // Inside a window that starts at 20, this box covers rows 100 to 160 and the other entry rows 20
  // to 80. The sampled rows 130 and 50 are their middles.
  bare.AddComponent<RectTransform>(Vector2{0, 0}, Vector2{1, 0}, Vector2{0, 80}, Vector2{0, 140});
  Animator& entryAnimator = entry.AddComponent<Animator>(EntryMotion());
  Animator& bareAnimator = bare.AddComponent<Animator>(EntryMotion());
  const auto shade = [&](int y) {
    Draw();
    return canvas.Pixel(100, y).r;
  };
  const int resting = shade(50);
  const int bareResting = shade(130);
  entryAnimator.SetTrigger("List Item Flash");
  bareAnimator.SetTrigger("List Item Flash");
  entryAnimator.Advance(0.02f);
  bareAnimator.Advance(0.02f);
  EXPECT_GT(shade(50), resting + 40);
  EXPECT_GT(shade(130), bareResting + 40) << "an entry without a background of its own flashes too";
  // 0.02 + 0.3 = 0.32 seconds is past the 0.2 second flash clip, so both animators are back in
  // Normal and the shades must match exactly.
  entryAnimator.Advance(0.3f);
  bareAnimator.Advance(0.3f);
  EXPECT_EQ(shade(50), resting);
  EXPECT_EQ(shade(130), bareResting);
}

TEST_F(UiMotion, LabelsOverTheBattlefieldGetADarkShadowAndLabelsOnABackgroundDoNot) {
  std::string error;
  if (!canvas.Draw().Text().Open(error)) GTEST_SKIP() << error;
  animator->Advance(1.0f);
  Text& text = scene.CreateObject("Label", &window).AddComponent<Text>("W");
  text.SetFontSize(100.0f);
  const Color field{0.5f, 0.5f, 0.5f, 1.0f};
  const auto darkest = [&] {
    Draw(field);
    int least = 255;
    for (int y = 0; y < canvas.Height(); ++y) {
      for (int x = 0; x < canvas.Width(); ++x) least = std::min<int>(least, canvas.Pixel(x, y).r);
    }
    return least;
  };
  EXPECT_LT(darkest(), 80) << "over the field";
  // The background has the colour of the ground, about 127 of 255, so a darker pixel could come
  // only from the label or its shadow.
  window.GetComponent<RectTransform>()->background = field;
  EXPECT_GE(darkest(), 127) << "on its window's own background";
}

}  // namespace
}  // namespace redoubt
