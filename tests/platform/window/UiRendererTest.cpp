/*
 * Builds small trees of scene objects and checks where a UiRenderer places them, what a pointer
 * would hit and which pixels are drawn. Anchors are fractions of the parent and offsets are
 * interface units, with y growing downwards; the safe area decides how 1080 x 1920 units become
 * pixels. A test sets up components, runs Layout with the root and a safe area, and then asks for
 * boxes, widgets or scroll ranges. The drawing tests hand the root and area to Draw and read the
 * canvas back. The scrolling and drawing fixtures extend the plain one and use its scene, root and
 * renderer.
 */
#include "platform/window/UiRenderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/window/SoftwareCanvas.h"

namespace redoubt {
namespace {

// A 540 x 960 safe area: half a pixel per interface unit, the reference screen filling it.
constexpr PixelRect kPhone{0.0f, 0.0f, 540.0f, 960.0f};

// The member order matters: root is created by scene in its own initialiser, so scene has to be
// declared first. The root gets no RectTransform and so fills the screen that the safe area gives.
class UiBoxes : public ::testing::Test {
 protected:
  SceneObject& Add(const char* name, SceneObject& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                   Vector2 offsetMax) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<RectTransform>(anchorMin, anchorMax, offsetMin, offsetMax);
    return object;
  }
  // A box of the given size in units, hanging from the parent's top-left corner.
  SceneObject& Sized(const char* name, SceneObject& parent, float width, float height) {
    return Add(name, parent, {0, 0}, {0, 0}, {0, 0}, {width, height});
  }
  PixelRect BoxOf(const SceneObject& object) const {
    const PixelRect* box = ui.BoxOf(object);
    EXPECT_NE(box, nullptr) << object.Name() << " was not laid out";
    return box != nullptr ? *box : PixelRect{};
  }

  Scene scene;
  SceneObject& root = scene.CreateObject("UI");
  UiRenderer ui;
};

struct BoxCase {
  const char* name;
  PixelRect safeArea;
  Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
  Vector2 localPosition;
  PixelRect expected;
};

TEST_F(UiBoxes, AnchorsAndOffsetsPlaceABoxOnTheReferenceScreenCentredAcrossAndStretchedDown) {
  // The scale is the smaller of width / 1080 and height / 1920, which is 0.5 in all these cases.
  // On the bottom edge, x runs from 540 - 200 = 340 to 740 units and y from 1800 to 1920, giving
  // 170, 900, 200 x 60 pixels. The moved box starts at 0 + 40 and 200 - 60 units, because local y
  // points up while offsets point down.
  const std::vector<BoxCase> cases = {
      {"fills the parent", kPhone, {0, 0}, {1, 1}, {}, {}, {}, {0, 0, 540, 960}},
      {"400 x 120 on the bottom edge", kPhone, {0.5f, 1}, {0.5f, 1}, {-200, -120}, {200, 0}, {}, {170, 900, 200, 60}},
      {"a tall phone uses its whole height", {0, 0, 540, 1200}, {0, 1}, {1, 1}, {0, -200}, {0, 0}, {},
       {0, 1100, 540, 100}},
      {"a wide window centres the reference width", {0, 0, 1080, 960}, {0, 0}, {1, 1}, {}, {}, {},
       {270, 0, 540, 960}},
      {"a safe area away from the corner", {10, 20, 540, 960}, {1, 0}, {1, 0}, {-100, 0}, {0, 100}, {},
       {500, 20, 50, 50}},
      {"the local position moves right and up", kPhone, {0, 0}, {0, 0}, {0, 200}, {100, 300}, {40, 60},
       {20, 70, 50, 50}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& object = Add(c.name, root, c.anchorMin, c.anchorMax, c.offsetMin, c.offsetMax);
    object.SetLocalPosition({c.localPosition.x, c.localPosition.y, 0.0f});
    ui.Layout(&root, c.safeArea);
    EXPECT_EQ(BoxOf(object), c.expected);
    object.SetActive(false);
  }
}

TEST_F(UiBoxes, NestedBoxesAnchorInTheirParentAndObjectsWithoutABoxFillIt) {
  // In units the panel spans 20 to 1060 across and 960 to 1880 down, which is 10, 480, 520 x 460
  // pixels. The right half then starts at 10 + 260 = 270.
  SceneObject& panel = Add("Panel", root, {0, 0.5f}, {1, 1}, {20, 0}, {-20, -40});
  SceneObject& half = Add("Right Half", panel, {0.5f, 0}, {1, 1}, {}, {});
  SceneObject& plain = scene.CreateObject("No Box", &half);
  ui.Layout(&root, kPhone);
  EXPECT_EQ(BoxOf(panel), (PixelRect{10, 480, 520, 460}));
  EXPECT_EQ(BoxOf(half), (PixelRect{270, 480, 260, 460}));
  EXPECT_EQ(BoxOf(plain), BoxOf(half));

  half.SetActive(false);
  ui.Layout(&root, kPhone);
  EXPECT_EQ(ui.BoxOf(half), nullptr) << "hidden";
  EXPECT_EQ(ui.BoxOf(plain), nullptr) << "under a hidden parent";
  ui.Layout(nullptr, kPhone);
  EXPECT_EQ(ui.BoxOf(panel), nullptr) << "no root";
}

TEST_F(UiBoxes, ALayoutGroupLinesUpItsShownChildrenAfterItsPaddingAndFitContentHoldsThem) {
  // Has no height of its own, as its top and bottom offsets are both 100, so the height it ends
  // with comes from fitContent.
  SceneObject& list = Add("List", root, {0, 0}, {1, 0}, {0, 100}, {0, 100});
  list.AddComponent<LayoutGroup>(LayoutDirection::Vertical, 20.0f);
  list.GetComponent<RectTransform>()->padding = 10.0f;
  list.GetComponent<RectTransform>()->fitContent = true;
  SceneObject& first = Sized("First", list, 0, 100);
  first.GetComponent<RectTransform>()->anchorMax = {1, 0};  // across: the whole inner width
  SceneObject& hidden = Sized("Hidden", list, 0, 500);
  hidden.SetActive(false);
  SceneObject& preferred = Sized("Preferred", list, 300, 40);
  preferred.GetComponent<RectTransform>()->preferredSize = 200.0f;
  SceneObject& unboxed = scene.CreateObject("No Box", &list);
  SceneObject& last = Add("Last", list, {0.5f, 0}, {1, 0}, {0, 0}, {0, 60});

  // Down the list in units: 100 + 10 puts the first child at 110, 100 + 20 more puts the next at
  // 230, and its preferred 200 + 20 puts the last at 450. Halved, these are the 55, 115 and 225
  // below. The last child's left edge is the middle of the inner width, 10 + 530 = 540 units.
  ui.Layout(&root, kPhone);
  EXPECT_EQ(BoxOf(first), (PixelRect{5, 55, 530, 50}));
  EXPECT_EQ(BoxOf(preferred), (PixelRect{5, 115, 150, 100})) << "preferred size along, offsets across";
  EXPECT_EQ(BoxOf(last), (PixelRect{270, 225, 265, 30}));
  // 10 + 100 + 20 + 200 + 20 + 60 + 10 units: the hidden child and the one without a box take
  // no room.
  EXPECT_EQ(BoxOf(list), (PixelRect{0, 50, 540, 210}));
  EXPECT_EQ(BoxOf(unboxed), BoxOf(list));

  // Along the new direction anchors do not stretch a child: the first and last count with the 0
  // between their offsets. The preferred one starts at 10 + 0 + 20 = 30 units and gets its own 40
  // units of height back.
  list.GetComponent<LayoutGroup>()->SetDirection(LayoutDirection::Horizontal);
  ui.Layout(&root, kPhone);
  EXPECT_EQ(BoxOf(list).width, (10 + 0 + 20 + 200 + 20 + 0 + 10) * 0.5f) << "grows along its own direction";
  EXPECT_EQ(BoxOf(preferred), (PixelRect{15, 55, 100, 20}));
}

// A 200-pixel-high list of ten 100-unit rows: 500 pixels of content, 300 of them to scroll.
class UiScrolling : public UiBoxes {
 protected:
  // The view spans 200 to 600 units, rows 100 to 300 of the screen. The content starts with no
  // height and grows by fitContent to 10 x 100 units, so its size is known after a layout and not
  // before.
  UiScrolling() {
    view = &Add("Scroll View", root, {0, 0}, {1, 0}, {0, 200}, {0, 600});
    scroll = &view->AddComponent<ScrollView>();
    content = &Add("Content", *view, {0, 0}, {1, 0}, {}, {});
    content->AddComponent<LayoutGroup>(LayoutDirection::Vertical);
    content->GetComponent<RectTransform>()->fitContent = true;
    scroll->SetContent(content);
    for (int i = 0; i < 10; ++i) {
      SceneObject& row = Add("Row", *content, {0, 0}, {1, 0}, {}, {0, 100});
      rows.push_back(&row.AddComponent<Button>());
    }
  }
  SceneObject* view = nullptr;
  ScrollView* scroll = nullptr;
  SceneObject* content = nullptr;
  std::vector<Button*> rows;
};

TEST_F(UiScrolling, TheContentMovesByTheNormalisedPositionAndIsHitOnlyInsideTheView) {
  struct Case {
    float position;
    float contentTop;
  };
  // Position 1 is the top and 0 the bottom: the content's top is 100 - (1 - position) x 300, so
  // 0.5 gives -50. The range is 500 - 200 = 300 pixels down and nothing across.
  for (const Case c : {Case{1.0f, 100.0f}, Case{0.0f, -200.0f}, Case{0.5f, -50.0f}}) {
    SCOPED_TRACE(c.position);
    scroll->SetVerticalNormalizedPosition(c.position);
    ui.Layout(&root, kPhone);
    EXPECT_EQ(BoxOf(*content), (PixelRect{0, c.contentTop, 540, 500}));
    EXPECT_EQ(ui.ScrollRange(*scroll), (Vector2{0, 300}));
  }
  // At the top the fifth row lies under the view, outside its clip.
  scroll->SetVerticalNormalizedPosition(1.0f);
  ui.Layout(&root, kPhone);
  // Rows are 50 pixels high, so the fifth starts at 100 + 4 x 50 = 300, exactly where the view
  // ends. It still has a box: clipping takes it from the pointer, not from the layout.
  const PixelRect fifth = BoxOf(rows[4]->Object());
  EXPECT_EQ(fifth.y, 300.0f);
  EXPECT_EQ(ui.WidgetAt(fifth.Centre()), nullptr);
  EXPECT_FALSE(ui.OverUi(fifth.Centre()));
  EXPECT_EQ(ui.WidgetAt(BoxOf(rows[1]->Object()).Centre()), rows[1]);
  EXPECT_EQ(ui.ScrollViewAt(BoxOf(rows[1]->Object()).Centre()), scroll);

  // A clip inside the view meets the view's own: only what lies inside both is hit. The first
  // row reaches out to the left of its clipping content.
  content->GetComponent<RectTransform>()->clipChildren = true;
  // The content now starts at 270 units, pixel 135, and the first row's -270 takes it back to
  // pixel 0. So column 100 is on the row but left of the content's clip, and row 310 is inside the
  // content but below the view.
  content->GetComponent<RectTransform>()->offsetMin.x = 270.0f;
  rows[0]->Object().GetComponent<RectTransform>()->offsetMin.x = -270.0f;
  ui.Layout(&root, kPhone);
  EXPECT_EQ(ui.WidgetAt({300, 120}), rows[0]);
  EXPECT_EQ(ui.WidgetAt({100, 120}), nullptr);
  EXPECT_EQ(ui.ScrollViewAt({100, 120}), scroll) << "the view itself is still there";
  EXPECT_EQ(ui.WidgetAt({300, 310}), nullptr);
}

TEST_F(UiBoxes, TheTopmostThingThatStopsThePointerDecidesWhatIsHit) {
  SceneObject& lower = Add("Lower", root, {0, 0}, {1, 0}, {0, 0}, {0, 400});
  Button& lowerButton = lower.AddComponent<Button>();
  SceneObject& upper = Add("Upper", root, {0, 0}, {1, 0}, {0, 0}, {0, 200});
  Button& upperButton = upper.AddComponent<Button>();
  // A picture with a background on the button is part of the button.
  SceneObject& icon = Add("Icon", upper, {0, 0}, {0, 0}, {0, 0}, {100, 100});
  icon.GetComponent<RectTransform>()->background = Color::White();
  SceneObject& skipped = Add("Floating Texts", root, {0, 0}, {1, 1}, {}, {});
  skipped.AddComponent<Button>();
  // Named before the layout runs. This subtree's button spans the whole screen and comes last, so
  // without the skip it would take the hits checked below.
  ui.SkipSubtree("Floating Texts");

  ui.Layout(&root, kPhone);
  EXPECT_EQ(ui.WidgetAt({270, 50}), &upperButton) << "drawn later, on top";
  EXPECT_EQ(ui.WidgetAt({20, 20}), &upperButton) << "through its own picture";
  EXPECT_EQ(ui.WidgetAt({270, 150}), &lowerButton);
  EXPECT_EQ(ui.WidgetAt({270, 500}), nullptr);
  EXPECT_FALSE(ui.OverUi({270, 500})) << "the skipped subtree covers nothing";
  EXPECT_EQ(ui.BoxOf(skipped), nullptr);

  // Two different states: a button that is not interactable stays in the way but is not returned,
  // while a disabled one lets the button beneath be hit. Column 270 is clear of the icon, which
  // ends at 50, so the button's own box decides.
  upperButton.SetInteractable(false);
  ui.Layout(&root, kPhone);
  EXPECT_EQ(ui.WidgetAt({270, 50}), nullptr) << "a locked button still covers the one under it";
  EXPECT_TRUE(ui.OverUi({270, 50}));
  upperButton.SetEnabled(false);
  ui.Layout(&root, kPhone);
  EXPECT_EQ(ui.WidgetAt({270, 50}), &lowerButton) << "a switched-off button is no widget";

  // A full-screen underlay with a dim background covers everything drawn before it.
  SceneObject& underlay = Add("Modal Window Underlay", root, {0, 0}, {1, 1}, {}, {});
  // Half transparent is enough to block. The underlay carries no widget, so the point over the
  // lower button now gives null rather than that button.
  underlay.GetComponent<RectTransform>()->background = {0, 0, 0, 0.5f};
  ui.Layout(&root, kPhone);
  EXPECT_EQ(ui.WidgetAt({270, 150}), nullptr);
  EXPECT_TRUE(ui.OverUi({270, 900}));
  underlay.GetComponent<RectTransform>()->background.a = 0.0f;
  ui.Layout(&root, kPhone);
  EXPECT_FALSE(ui.OverUi({270, 900})) << "an invisible box lets the pointer through";
  underlay.GetComponent<RectTransform>()->blocksPointer = true;
  ui.Layout(&root, kPhone);
  EXPECT_TRUE(ui.OverUi({270, 900}));
}

// The top-left 100 x 100 pixels of a full-sized reference screen: one pixel per unit.
class UiDrawing : public UiBoxes {
 protected:
  void SetUp() override {
    if (!canvas.Ok()) GTEST_SKIP() << "SDL cannot draw in memory here";
    canvas.Draw().Clear(Color::Black());
  }
  // An area of 1080 x 1920 gives a scale of exactly 1. Nothing is cleared here, so a test that
  // redraws has to clear first where old pixels could show through.
  void DrawScreen() { ui.Draw(&root, {0, 0, 1080, 1920}, canvas.Draw()); }
  bool Lit(int x, int y) const {
    const Rgba pixel = canvas.Pixel(x, y);
    return pixel.r > 128 || pixel.g > 128 || pixel.b > 128;
  }
  SoftwareCanvas canvas{100, 100};
};

TEST_F(UiDrawing, BackgroundsFillTheirRoundedBoxesAndClipsHideWhatLiesOutside) {
  SceneObject& panel = Sized("Panel", root, 60, 60);
  panel.GetComponent<RectTransform>()->background = Color::White();
  panel.GetComponent<RectTransform>()->cornerRadius = 20.0f;
  panel.GetComponent<RectTransform>()->clipChildren = true;
  // Lies from 70 to 100 down while the panel ends at 60, so it would light (80, 80) if the clip
  // did not hold. With a radius of 20 the corner's circle is centred on (20, 20), and (1, 1) is
  // more than 26 away, so it stays dark.
  SceneObject& beyond = Add("Beyond", panel, {0, 0}, {0, 0}, {40, 70}, {100, 100});
  beyond.GetComponent<RectTransform>()->background = Color::White();
  DrawScreen();
  EXPECT_TRUE(Lit(30, 30));
  EXPECT_TRUE(Lit(30, 1));
  EXPECT_FALSE(Lit(1, 1)) << "the corner is rounded off";
  EXPECT_FALSE(Lit(80, 80)) << "outside the clipping parent";
  EXPECT_FALSE(Lit(90, 30));
}

TEST_F(UiDrawing, FilledImagesShowTheirFillAndUnknownPicturesATintedBox) {
  struct Case {
    const char* name;
    FillMethod method;
    std::vector<std::pair<int, int>> lit;
    std::vector<std::pair<int, int>> dark;
  };
  // The image is half filled each time, and the points sit well away from the edge of the fill.
  // Clockwise from the top, half a turn covers the right side, so both points at column 80 are lit
  // and both at column 20 are dark.
  const std::vector<Case> cases = {
      {"horizontal from the left", FillMethod::Horizontal, {{10, 50}}, {{70, 50}}},
      {"vertical from the bottom", FillMethod::Vertical, {{50, 80}}, {{50, 20}}},
      {"radial clockwise from the top", FillMethod::Radial360, {{80, 20}, {80, 80}}, {{20, 80}, {20, 20}}},
  };
  SceneObject& bar = Sized("Bar", root, 100, 100);
  Image& image = bar.AddComponent<Image>(Sprite{"Mystery"}, Color{1, 0, 0, 1});
  image.SetType(ImageType::Filled);
  image.SetFillAmount(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image.SetFillMethod(c.method);
    canvas.Draw().Clear(Color::Black());
    DrawScreen();
    for (auto [x, y] : c.lit) EXPECT_EQ(canvas.Pixel(x, y), (Rgba{255, 0, 0, 255})) << x << ", " << y;
    for (auto [x, y] : c.dark) EXPECT_FALSE(Lit(x, y)) << x << ", " << y;
  }
  image.SetType(ImageType::Simple);
  image.SetSprite(Sprite{"Gold Coin"});
  image.SetColor(Color::White());
  canvas.Draw().Clear(Color::Black());
  DrawScreen();
  EXPECT_TRUE(Lit(50, 50));
  EXPECT_FALSE(Lit(2, 2)) << "a coin is round";
}

// "Prestige medals earned: <medal> 12": the sprite tags of a label are drawn in the square the
// text leaves for them, each as its own picture.
TEST_F(UiDrawing, InlineSpritesOfALabelAreDrawnInTheGapTheyLeave) {
  struct Case {
    const char* tag;
    bool (*looks)(Rgba);
  };
  const Case cases[] = {
      {R"(<sprite="CurrencyIcons" name="Gold Coin">)", [](Rgba p) { return p.r > 200 && p.g > 150 && p.b < 100; }},
      {R"(<sprite="CurrencyIcons" name="Prestige Medal">)", [](Rgba p) {
         const bool ribbon = p.r > 150 && p.g < 100 && p.b < 100;
         const bool bronze = p.r > 180 && p.g > 120 && p.g < 175 && p.b < 100;
         return ribbon || bronze;
       }},
      {R"(<sprite="CurrencyIcons" name="Research Resource">)", [](Rgba p) { return p.b > 200 && p.g > 150 && p.r < 120; }},
      {R"(<sprite="CurrencyIcons" name="Star">)", [](Rgba p) { return p.r > 200 && p.g > 180 && p.b < 100; }},
  };
  SceneObject& label = Sized("Label", root, 100, 100);
  Text& text = label.AddComponent<Text>("");
  text.SetFontSize(60.0f);
  text.SetAlignment(TextAlignment::Left);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    text.SetText(std::string(c.tag) + " 1");
    canvas.Draw().Clear(Color::Black());
    DrawScreen();
    int matching = 0;
    for (int y = 0; y < 100; ++y) {
      for (int x = 0; x < 60; ++x) matching += c.looks(canvas.Pixel(x, y)) ? 1 : 0;
    }
    // 200 matches out of the 60 x 100 pixels looked at ask for a real patch of the icon's colours
    // without fixing its exact shape.
    EXPECT_GT(matching, 200) << "the icon's colours in the gap before the digit";
  }
}

// The height of the letters drawn on the canvas: the rows with anything lit.
int InkRows(const SoftwareCanvas& canvas) {
  // Counts lit rows, not the distance from first to last, so text on two lines would add up. It
  // gives a letter height for a single line of equally tall letters, such as the capital H's
  // below.
  int rows = 0;
  for (int y = 0; y < canvas.Height(); ++y) {
    bool lit = false;
    for (int x = 0; x < canvas.Width() && !lit; ++x) {
      const Rgba pixel = canvas.Pixel(x, y);
      lit = pixel.r > 128 || pixel.g > 128 || pixel.b > 128;
    }
    rows += lit ? 1 : 0;
  }
  return rows;
}

// A capital H of DejaVu Sans is 0.73 of the text size tall. On the reference screen (a pixel a
// unit) a caption is never under 2.4 % of 1080 (25.92 units, an H of 19 pixels), a sentence
// never under 3 % (32.4, an H of 23.6), and the player's text size grows both as far as the
// label's box holds.
TEST_F(UiDrawing, SmallTextIsDrawnAtItsFloorAndTheTextSizeGrowsItAsFarAsItsBoxHolds) {
  struct Case {
    const char* what;
    const char* text;
    float size;
    float scale;
    float boxHeight;
    float capHeight;  // in pixels
  };
  // A short caption and a longer sentence, both of size 12, get different floors. At 150 % the
  // small caption grows from its floor, 25.92 x 1.5 = 38.88 units, and not from 12. The box of 60
  // units holds text of 50, which is 40 x 1.25; the box of 20 cannot even hold 40, and the text
  // then keeps its size and overflows.
  const Case cases[] = {
      {"a caption at its own size", "HH", 40.0f, 1.0f, 100.0f, 0.73f * 40.0f},
      {"a small caption at the label floor", "HH", 12.0f, 1.0f, 100.0f, 0.73f * 25.92f},
      {"a small sentence at the body floor", "HHHH HHHH HHHH HHHH HHHH HHHH HH", 12.0f, 1.0f, 100.0f, 0.73f * 32.4f},
      {"a small caption at 150 %", "HH", 12.0f, 1.5f, 100.0f, 0.73f * 25.92f * 1.5f},
      {"a caption at 150 % in a box for 125 %", "HH", 40.0f, 1.5f, 60.0f, 0.73f * 40.0f * 1.25f},
      {"a caption never below its own size", "HH", 40.0f, 1.5f, 20.0f, 0.73f * 40.0f},
  };
  SceneObject& label = Sized("Label", root, 1000, 100);
  Text& text = label.AddComponent<Text>("");
  text.SetAlignment(TextAlignment::Left);
  text.SetColor(Color::White());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The box across the middle of the canvas, so every letter drawn shows on it.
    label.GetComponent<RectTransform>()->offsetMin = {0, (100 - c.boxHeight) / 2};
    label.GetComponent<RectTransform>()->offsetMax = {1000, (100 + c.boxHeight) / 2};
    text.SetText(c.text);
    text.SetFontSize(c.size);
    ui.SetTextScale(c.scale);
    canvas.Draw().Clear(Color::Black());
    DrawScreen();
    EXPECT_NEAR(static_cast<float>(InkRows(canvas)), c.capHeight, 2.0f);
  }
}

// Two copies of one entry, one caption too long to grow in its box: both captions give way as
// far as the longer one needs, so the list reads alike; a label of another kind keeps its own.
TEST_F(UiDrawing, LikeLabelsGiveWayTogether) {
  const auto entry = [&](const char* name, float top, const char* caption) -> SceneObject& {
    SceneObject& box = Add(name, root, {0, 0}, {0, 0}, {0, top}, {400, top + 100});
    Text& text = Sized("Caption", box, 400, 100).AddComponent<Text>(caption);
    text.SetFontSize(40.0f);
    return *box.FindChild("Caption");
  };
  // The first two names differ in the number alone, which marks them as copies. The third has the
  // same text as the first, so its wording cannot explain its different scale. The lower two lie
  // below the 100-pixel canvas and still get a scale.
  SceneObject& shortOne = entry("Entry (1)", 0, "Go");
  SceneObject& longOne = entry("Entry (2)", 110, "Go on and on and");
  SceneObject& other = entry("Other", 220, "Go");
  ui.SetTextScale(1.5f);
  DrawScreen();
  EXPECT_LT(ui.TextScaleOf(longOne), 1.5f) << "it cannot grow all the way in its box";
  EXPECT_EQ(ui.TextScaleOf(shortOne), ui.TextScaleOf(longOne));
  EXPECT_EQ(ui.TextScaleOf(other), 1.5f);
}

TEST_F(UiDrawing, TogglesShowTheirStateAndButtonsLightWhilePressed) {
  SceneObject& sound = Sized("Sound", root, 100, 40);
  Toggle& check = sound.AddComponent<Toggle>();
  SceneObject& tabObject = Add("Tab", root, {0, 0}, {0, 0}, {0, 50}, {100, 100});
  Toggle& tab = tabObject.AddComponent<Toggle>();
  tabObject.GetComponent<RectTransform>()->look = WidgetLook::Tab;
  // The check box's middle: 16 units in, 56 across, centred on the 40-unit row (it is held to
  // the row's height).
  const auto checkMiddle = [&] { return canvas.Pixel(36, 20); };
  const auto tabCorner = [&] { return canvas.Pixel(90, 60); };
  DrawScreen();
  const Rgba checkOff = checkMiddle();
  const Rgba tabOff = tabCorner();
  check.SetIsOn(true);
  tab.SetIsOn(true);
  DrawScreen();
  EXPECT_NE(checkMiddle(), checkOff);
  EXPECT_NE(tabCorner(), tabOff);
  EXPECT_GT(tabCorner().b, tabOff.b) << "a tab is lit while on";

  // Both are hidden because the next button covers the same pixels.
  tabObject.SetActive(false);
  sound.SetActive(false);
  SceneObject& buy = Sized("Buy", root, 100, 100);
  Button& button = buy.AddComponent<Button>();
  DrawScreen();
  const Rgba face = canvas.Pixel(50, 50);
  ui.SetPressed(&button);
  DrawScreen();
  EXPECT_GT(canvas.Pixel(50, 50).r, face.r) << "lit while pressed";
  // The button is still set as pressed here, so the grey shows that being locked outweighs being
  // pressed.
  button.SetInteractable(false);
  DrawScreen();
  const Rgba locked = canvas.Pixel(50, 50);
  EXPECT_EQ(locked.r, locked.b) << "a locked button is grey";
}

}  // namespace
}  // namespace redoubt
