/*
 * Lays out the widgets of an interface root as panels with rows, then sends pointer events through
 * a router that finds the row under the pointer. The fixture builds one scene with visible,
 * hidden, locked and missing widgets, which every test shares in shape but gets afresh. A test has
 * to call Build before it looks up rows or sends events, because both read the finished layout.
 * Presses show up in two places: in the widgets' own state and in the current Input.
 */
#include "platform/window/UiLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "platform/window/PointerRouter.h"

namespace redoubt {
namespace {

Vector2 Centre(const PixelRect& rect) { return {rect.x + rect.width / 2, rect.y + rect.height / 2}; }

// An interface root with two panels of widgets, one hidden panel and one panel without widgets.
class UiLayoutTest : public ::testing::Test {
 protected:
  UiLayoutTest() {
    // The current Input outlives a single test, so it is reset here; otherwise a press or position
    // from an earlier test would carry over.
    Input::Current() = Input{};
    SceneObject& options = scene.CreateObject("Options Panel", &ui);
    sound = &AddToggle(options, "Sound");
    music = &AddToggle(options, "Music");
    hiddenToggle = &AddToggle(options, "Hidden");
    hiddenToggle->Object().SetActive(false);
    locked = &AddToggle(options, "Locked");
    locked->SetInteractable(false);
    SceneObject& bonus = scene.CreateObject("Bonus Panel", &ui);
    drag = &AddToggle(bonus, "Drag To Pick Up Loot");
    SceneObject& reset = scene.CreateObject("Reset", &bonus);
    button = &reset.AddComponent<Button>();
    // The listener counts into the fixture, which owns the scene and so lives as long as the
    // button does.
    button->onClick.AddListener([this] { ++buttonClicks; });
    SceneObject& hiddenPanel = scene.CreateObject("Hidden Panel", &ui);
    AddToggle(hiddenPanel, "Unseen");
    hiddenPanel.SetActive(false);
    scene.CreateObject("Empty Panel", &ui).AddComponent<Toggle>();  // a toggle on the panel itself is no row
  }

  Toggle& AddToggle(SceneObject& panel, const char* name) {
    return scene.CreateObject(name, &panel).AddComponent<Toggle>();
  }

  // The reference points into the layout, so it should not be kept across another Build. An
  // unknown widget fails the test but still returns a valid, empty box, which lets the caller run
  // on without a crash.
  const UiWidgetBox& Row(const Selectable* widget) const {
    for (const UiPanelBox& panel : layout.Panels()) {
      for (const UiWidgetBox& row : panel.widgets) {
        if (row.widget == widget) return row;
      }
    }
    ADD_FAILURE() << "no row for the widget";
    static const UiWidgetBox none;
    return none;
  }

  // Goes through the router just as a window event would. The screen height is needed because
  // events count pixels from the top while Input counts from the bottom.
  void Pointer(WindowEventKind kind, Vector2 pixel) { router.Handle({kind, pixel}, layout, kScreenHeight); }

  static constexpr int kScreenWidth = 540;
  static constexpr int kScreenHeight = 960;
  Scene scene;
  // Initialised from scene, so it must stay declared after it.
  SceneObject& ui = scene.CreateObject("UI");
  Toggle* sound = nullptr;
  Toggle* music = nullptr;
  Toggle* hiddenToggle = nullptr;
  Toggle* locked = nullptr;
  Toggle* drag = nullptr;
  Button* button = nullptr;
  int buttonClicks = 0;
  UiLayout layout;
  PointerRouter router;
};

TEST_F(UiLayoutTest, ActivePanelsWithWidgetsStandSideBySideWithOneRowPerActiveWidget) {
  layout.Build(&ui, kScreenWidth, kScreenHeight);
  // Of the four panels, the hidden one and the one without child widgets get no box.
  ASSERT_EQ(layout.Panels().size(), 2u);
  const UiPanelBox& options = layout.Panels()[0];
  const UiPanelBox& bonus = layout.Panels()[1];
  EXPECT_EQ(options.titleLines, std::vector<std::string>{"Options Panel"});
  ASSERT_EQ(options.widgets.size(), 3u);  // the hidden toggle has no row
  EXPECT_EQ(options.widgets[0].widget, sound);
  // A locked toggle keeps its row: being not interactable stops presses, not display.
  EXPECT_EQ(options.widgets[2].widget, locked);
  ASSERT_EQ(bonus.widgets.size(), 2u);
  EXPECT_EQ(bonus.widgets[1].button, button);
  EXPECT_LE(options.rect.x + options.rect.width, bonus.rect.x);
  EXPECT_LE(bonus.rect.x + bonus.rect.width, static_cast<float>(kScreenWidth));
  EXPECT_GE(layout.TextScale(), 2) << "a phone-sized window has room for readable text";
}

TEST_F(UiLayoutTest, HitTestingFindsTheRowUnderThePointAndNothingOutsideTheRows) {
  layout.Build(&ui, kScreenWidth, kScreenHeight);
  for (const Selectable* widget : std::vector<const Selectable*>{sound, music, locked, drag, button}) {
    const UiWidgetBox& row = Row(widget);
    const UiWidgetBox* atCentre = layout.WidgetAt(Centre(row.rect));
    ASSERT_NE(atCentre, nullptr) << widget->Object().Name();
    EXPECT_EQ(atCentre->widget, widget);
    // Rows touch: the top edge is the row's own, the bottom edge is the next row's.
    EXPECT_EQ(layout.WidgetAt({row.rect.x + 1, row.rect.y})->widget, widget);
    const UiWidgetBox* below = layout.WidgetAt({row.rect.x + 1, row.rect.y + row.rect.height});
    // Below the last row there may be no widget at all, so null is accepted as well as a
    // neighbour.
    EXPECT_TRUE(below == nullptr || below->widget != widget);
  }
  const UiPanelBox& options = layout.Panels()[0];
  // The title belongs to no widget but still counts as covered, so a pointer there is over the
  // interface and not the battlefield.
  const Vector2 onTitle = Centre(options.titleRect);
  EXPECT_EQ(layout.WidgetAt(onTitle), nullptr);
  EXPECT_TRUE(layout.Covers(onTitle));
  // This is pixel (270, 720), three quarters of the way down the window and below the panels.
  const Vector2 battlefield{kScreenWidth / 2.0f, kScreenHeight * 0.75f};
  EXPECT_EQ(layout.WidgetAt(battlefield), nullptr);
  EXPECT_FALSE(layout.Covers(battlefield));
}

TEST_F(UiLayoutTest, ANarrowWindowWrapsLabelsInsideTheColumns) {
  // A third of the usual size each way, which leaves room only for the smallest text scale and
  // breaks the longest name, "Drag To Pick Up Loot", over several lines.
  layout.Build(&ui, 180, 320);
  ASSERT_EQ(layout.Panels().size(), 2u);
  EXPECT_EQ(layout.TextScale(), 1);
  for (const UiPanelBox& panel : layout.Panels()) {
    EXPECT_GE(panel.rect.x, 0.0f);
    EXPECT_LE(panel.rect.x + panel.rect.width, 180.0f);
    for (const UiWidgetBox& row : panel.widgets) {
      EXPECT_LE(row.label.x + row.label.width, panel.rect.x + panel.rect.width);
    }
  }
  EXPECT_GT(Row(drag).labelLines.size(), 1u);
}

TEST_F(UiLayoutTest, NoRootOrAHiddenRootLaysOutNothing) {
  layout.Build(nullptr, kScreenWidth, kScreenHeight);
  EXPECT_TRUE(layout.Panels().empty());
  // Only the root is switched off; the panels keep their own flags, so the root's state alone must
  // be enough to leave them out.
  ui.SetActive(false);
  layout.Build(&ui, kScreenWidth, kScreenHeight);
  EXPECT_TRUE(layout.Panels().empty());
  EXPECT_FALSE(layout.Covers({10, 10}));
}

TEST_F(UiLayoutTest, AClickPressesTheWidgetItWentDownAndUpOn) {
  layout.Build(&ui, kScreenWidth, kScreenHeight);
  const Vector2 onSound = Centre(Row(sound).rect);
  Pointer(WindowEventKind::PointerDown, onSound);
  // The press is reported even though a widget is under it; pointerOverUi is what tells the two
  // kinds of press apart.
  EXPECT_TRUE(Input::Current().pointerPressed);
  EXPECT_TRUE(Input::Current().pointerOverUi);
  EXPECT_FALSE(sound->IsOn()) << "a press waits for the pointer to come up";
  Pointer(WindowEventKind::PointerUp, onSound);
  EXPECT_TRUE(sound->IsOn());
  EXPECT_FALSE(Input::Current().pointerPressed);

  Pointer(WindowEventKind::PointerDown, Centre(Row(button).rect));
  Pointer(WindowEventKind::PointerUp, Centre(Row(button).rect));
  // Down and up together make one click, not one for each event.
  EXPECT_EQ(buttonClicks, 1);
}

TEST_F(UiLayoutTest, SlidingOffAWidgetOrPressingALockedOneChangesNothing) {
  layout.Build(&ui, kScreenWidth, kScreenHeight);
  // Three gestures that must do nothing: released on another widget, released outside the panels,
  // and pressed and released on a locked widget. The first must spare both the widget it left and
  // the one it ended on.
  Pointer(WindowEventKind::PointerDown, Centre(Row(sound).rect));
  Pointer(WindowEventKind::PointerMoved, Centre(Row(music).rect));
  Pointer(WindowEventKind::PointerUp, Centre(Row(music).rect));
  Pointer(WindowEventKind::PointerDown, Centre(Row(drag).rect));
  Pointer(WindowEventKind::PointerUp, {kScreenWidth / 2.0f, kScreenHeight * 0.75f});
  Pointer(WindowEventKind::PointerDown, Centre(Row(locked).rect));
  Pointer(WindowEventKind::PointerUp, Centre(Row(locked).rect));
  EXPECT_FALSE(sound->IsOn());
  EXPECT_FALSE(music->IsOn());
  EXPECT_FALSE(drag->IsOn());
  EXPECT_FALSE(locked->IsOn());

  // A pointer cancelled while down (the window lost focus) presses nothing when it comes up.
  Pointer(WindowEventKind::PointerDown, Centre(Row(sound).rect));
  // Cancelling ends the press in Input at once and forgets the widget, so the release that follows
  // on the same row has nothing to complete.
  router.Cancel();
  EXPECT_FALSE(Input::Current().pointerPressed);
  Pointer(WindowEventKind::PointerUp, Centre(Row(sound).rect));
  EXPECT_FALSE(sound->IsOn());
}

TEST_F(UiLayoutTest, ThePointerPositionIsReportedFromTheBottomLeftCorner) {
  layout.Build(&ui, kScreenWidth, kScreenHeight);
  Pointer(WindowEventKind::PointerMoved, {30.0f, 900.0f});
  // The height is flipped, 960 - 900 = 60, while x stays as it is. Moving alone neither presses
  // nor, this far down, touches a panel.
  EXPECT_EQ(Input::Current().pointerScreenPosition, (Vector2{30.0f, 60.0f}));
  EXPECT_FALSE(Input::Current().pointerOverUi);
  EXPECT_FALSE(Input::Current().pointerPressed);
}

}  // namespace
}  // namespace redoubt
