/*
 * Sends pointer and wheel events through a PointerRouter and checks who receives them: a widget,
 * the scrolling list, or the shared Input that the battlefield reads. The fixture builds the UI,
 * and Lay turns it into pixel boxes in drawn; the router gets those boxes for finding what lies
 * under the pointer, and view for the world point. Outcomes are read from Handle's return value,
 * the widgets' own state and Input::Current(). Boxes stay as last laid out, so a test that changes
 * or scrolls the UI lays it out again before aiming at it, and EndFrame marks the passing of a
 * frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/window/PointerRouter.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/WorldView.h"
#include "tests/EngineState.h"

namespace redoubt {
namespace {

// A 540 x 960 window showing 20 world units from top to bottom (48 pixels per unit), centred
// on the world origin, with a panel along the top holding two toggles side by side and a
// locked one, and a list of buttons that scrolls below it.
class PointerInput : public ::testing::Test {
 protected:
  // First member: the shared input, generator and number setting are reset before the rest is
  // built and again after it is gone.
  testing::EngineStateReset engineState;
  PointerInput() {
    view.orthographicSize = 10.0f;
    view.screenWidth = 540;
    view.screenHeight = 960;
    // Offsets are in layout units, each half a pixel in this window: the list's 200 to 600 further
    // down comes out at pixels 100 to 300. The locked toggle at 600 to 900 therefore spans pixels
    // 300 to 450 and still fits in the 540 pixel width.
    SceneObject& panel = Boxed("Options Panel", ui, {0, 0}, {1, 0}, {0, 0}, {0, 200});
    panel.GetComponent<RectTransform>()->background = {0, 0, 0, 0.6f};
    sound = &Boxed("Sound", panel, {0, 0}, {0, 0}, {0, 0}, {300, 100}).AddComponent<Toggle>();
    music = &Boxed("Music", panel, {0, 0}, {0, 0}, {300, 0}, {600, 100}).AddComponent<Toggle>();
    locked = &Boxed("Locked", panel, {0, 0}, {0, 0}, {600, 0}, {900, 100}).AddComponent<Toggle>();
    locked->SetInteractable(false);
    SceneObject& list = Boxed("Scroll View", ui, {0, 0}, {1, 0}, {0, 200}, {0, 600});
    scroll = &list.AddComponent<ScrollView>();
    SceneObject& content = Boxed("Content", list, {0, 0}, {1, 0}, {}, {});
    content.AddComponent<LayoutGroup>(LayoutDirection::Vertical);
    // The content takes its height from its children: ten entries of 100 units make 1000 units, or
    // 500 pixels. With 200 pixels of list to show them in, 300 are left to scroll, the figure the
    // drag and wheel tests count with.
    content.GetComponent<RectTransform>()->fitContent = true;
    scroll->SetContent(&content);
    for (int i = 0; i < 10; ++i) {
      entries.push_back(&Boxed("Entry", content, {0, 0}, {1, 0}, {}, {0, 100}).AddComponent<Button>());
      // All ten entries add to the same counter, so clicks tells that some entry was pressed, not
      // which one.
      entries.back()->onClick.AddListener([this] { ++clicks; });
    }
    Lay();
  }

  // The anchors are fractions of the parent's box and the offsets are added to them, with y
  // growing downwards. {0, 0} to {1, 0} with offsets {0, 0} to {0, 200} is the parent's full width
  // and the top 200 units.
  SceneObject& Boxed(const char* name, SceneObject& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 offsetMin,
                     Vector2 offsetMax) {
    SceneObject& object = scene.CreateObject(name, &parent);
    object.AddComponent<RectTransform>(anchorMin, anchorMax, offsetMin, offsetMax);
    return object;
  }
  // Follows the sound, music and locked pointers to find their centres, so it can be called only
  // while all three toggles exist.
  void Lay() {
    drawn.Layout(&ui, {0, 0, 540, 960});
    onSound = drawn.BoxOf(sound->Object())->Centre();
    onMusic = drawn.BoxOf(music->Object())->Centre();
    onLocked = drawn.BoxOf(locked->Object())->Centre();
  }
  // The tests expect true only from the PointerUp that presses a widget; a PointerDown returns
  // false even on a toggle that takes input.
  bool Pointer(WindowEventKind kind, Vector2 pixel) { return router.Handle({kind, pixel}, drawn, view); }
  // Handle's result is dropped here, because whether a view used the wheel is asked through
  // WheelTaken.
  void Wheel(Vector2 pixel, float steps) {
    WindowEvent event{WindowEventKind::Wheel, pixel};
    event.wheel = steps;
    router.Handle(event, drawn, view);
  }
  static const Input& In() { return Input::Current(); }

  Scene scene;
  // Initialised from scene, so it must stay declared after it: members are built in the order of
  // their declaration.
  SceneObject& ui = scene.CreateObject("UI");
  Toggle* sound = nullptr;
  Toggle* music = nullptr;
  Toggle* locked = nullptr;
  ScrollView* scroll = nullptr;
  std::vector<Button*> entries;
  int clicks = 0;
  UiRenderer drawn;
  WorldView view;
  PointerRouter router;
  Vector2 onSound;
  Vector2 onMusic;
  Vector2 onLocked;
  // The list shows pixels 100 to 300; its content is 500 pixels high.
  const Vector2 onList{270.0f, 200.0f};
  // World (2, -5): right of the centre and below it.
  const Vector2 onField{270.0f + 96.0f, 480.0f + 240.0f};
};

TEST_F(PointerInput, ATapOnTheBattlefieldGoesDownAndUpForOneFrameEachAtItsWorldPoint) {
  Pointer(WindowEventKind::PointerDown, onField);
  EXPECT_TRUE(In().pointerWentDown);
  EXPECT_TRUE(In().pointerPressed);
  EXPECT_FALSE(In().pointerWentUp);
  EXPECT_FALSE(In().pointerOverUi);
  // From the window's centre at (270, 480): (366 - 270) / 48 = 2 to the right and (480 - 720) / 48
  // = -5, since pixels count downwards and world y upwards.
  EXPECT_FLOAT_EQ(In().pointerWorldPosition.x, 2.0f);
  EXPECT_FLOAT_EQ(In().pointerWorldPosition.y, -5.0f);
  // The screen position counts y from the bottom edge, so 720 pixels down in a window of 960
  // becomes 240.
  EXPECT_EQ(In().pointerScreenPosition, (Vector2{366.0f, 240.0f}));

  router.EndFrame();
  EXPECT_FALSE(In().pointerWentDown) << "went down holds for one frame";
  EXPECT_TRUE(In().pointerPressed) << "held still";
  Pointer(WindowEventKind::PointerMoved, {270.0f, 480.0f});
  EXPECT_EQ(In().pointerWorldPosition, (Vector2{0.0f, 0.0f})) << "a drag follows the finger";
  EXPECT_FALSE(In().pointerWentDown);

  Pointer(WindowEventKind::PointerUp, {270.0f, 480.0f});
  EXPECT_TRUE(In().pointerWentUp);
  EXPECT_FALSE(In().pointerPressed);
  router.EndFrame();
  EXPECT_FALSE(In().pointerWentUp);

  // A click quicker than a frame is both in the one frame.
  Pointer(WindowEventKind::PointerDown, onField);
  // No EndFrame comes between the two events, so the release must not wipe out the press that the
  // game has yet to see.
  Pointer(WindowEventKind::PointerUp, onField);
  EXPECT_TRUE(In().pointerWentDown);
  EXPECT_TRUE(In().pointerWentUp);
}

TEST_F(PointerInput, APressOnAWidgetNeverReachesTheBattlefieldEvenWhenItSlidesOntoIt) {
  Pointer(WindowEventKind::PointerDown, onSound);
  EXPECT_FALSE(In().pointerWentDown);
  EXPECT_TRUE(In().pointerOverUi);
  Pointer(WindowEventKind::PointerMoved, onField);
  EXPECT_TRUE(In().pointerOverUi) << "the press still belongs to the panel";
  // Leaving the toggle and coming back before release still counts as a press on it; only the
  // places of going down and coming up matter here.
  Pointer(WindowEventKind::PointerMoved, onSound);
  Pointer(WindowEventKind::PointerUp, onSound);
  EXPECT_FALSE(In().pointerWentUp);
  EXPECT_TRUE(sound->IsOn());

  Pointer(WindowEventKind::PointerMoved, onField);
  EXPECT_FALSE(In().pointerOverUi) << "once up, the field is the field again";
  // A battlefield press that slides over the panel is still the battlefield's.
  Pointer(WindowEventKind::PointerDown, onField);
  Pointer(WindowEventKind::PointerUp, onSound);
  EXPECT_TRUE(In().pointerWentUp);
  // Lying over the panel is allowed by itself, as the pointer does rest on a toggle now. What must
  // not happen is that the UI also holds a press.
  EXPECT_FALSE(In().pointerOverUi && In().pointerPressed);
  EXPECT_TRUE(sound->IsOn()) << "and presses no widget";
}

TEST_F(PointerInput, ACancelledPressComesUpNowhere) {
  Pointer(WindowEventKind::PointerDown, onField);
  // Ends the frame in which the pointer went down, so the cancel meets a press that is merely
  // being held.
  router.EndFrame();
  router.Cancel();
  EXPECT_FALSE(In().pointerPressed);
  // The window may still report the release after a cancel; with no press left to end, it must not
  // show up as a tap.
  Pointer(WindowEventKind::PointerUp, onField);
  EXPECT_FALSE(In().pointerWentUp);
}

TEST_F(PointerInput, APressNeedsDownAndUpOnTheSameWidgetThatTakesInput) {
  EXPECT_FALSE(Pointer(WindowEventKind::PointerDown, onSound));
  EXPECT_FALSE(sound->IsOn()) << "a press waits for the pointer to come up";
  EXPECT_TRUE(Pointer(WindowEventKind::PointerUp, onSound));
  EXPECT_TRUE(sound->IsOn());

  // Sliding from one widget to another, or off onto the field, presses neither.
  Pointer(WindowEventKind::PointerDown, onSound);
  Pointer(WindowEventKind::PointerMoved, onMusic);
  EXPECT_FALSE(Pointer(WindowEventKind::PointerUp, onMusic));
  Pointer(WindowEventKind::PointerDown, onMusic);
  EXPECT_FALSE(Pointer(WindowEventKind::PointerUp, onField));
  // Sound was switched on by the first tap, so a stray press would show here as off, while music
  // would show it as on.
  EXPECT_TRUE(sound->IsOn());
  EXPECT_FALSE(music->IsOn());
  // A locked widget, and a press cancelled while down, change nothing.
  Pointer(WindowEventKind::PointerDown, onLocked);
  EXPECT_FALSE(Pointer(WindowEventKind::PointerUp, onLocked));
  EXPECT_FALSE(locked->IsOn());
  Pointer(WindowEventKind::PointerDown, onMusic);
  // Pressed is set from the moment the pointer goes down, before anything has toggled, and Cancel
  // must empty it so that the later release finds no widget to press.
  EXPECT_EQ(router.Pressed(), music) << "drawn lit while held";
  router.Cancel();
  EXPECT_EQ(router.Pressed(), nullptr);
  EXPECT_FALSE(Pointer(WindowEventKind::PointerUp, onMusic));
  EXPECT_FALSE(music->IsOn());
}

TEST_F(PointerInput, AWidgetDestroyedWhileHeldIsNotPressedByItsSuccessorInTheSamePlace) {
  Pointer(WindowEventKind::PointerDown, onSound);
  scene.Destroy(sound->Object());
  // Runs a frame of no length so that the destroyed toggle is gone before another takes its place.
  scene.RunFrame(0.0f);
  Toggle& successor = Boxed("Sound", *scene.FindByName("Options Panel"), {0, 0}, {0, 0}, {0, 0}, {300, 100})
                          .AddComponent<Toggle>();
  // Lay would go through the sound pointer, whose toggle no longer exists, so the layout is called
  // directly. onSound keeps its old value, which is the successor's centre too because its offsets
  // are the same.
  drawn.Layout(&ui, {0, 0, 540, 960});
  EXPECT_FALSE(Pointer(WindowEventKind::PointerUp, onSound));
  EXPECT_FALSE(successor.IsOn());
}

TEST_F(PointerInput, ADragThatStartsInAScrollViewScrollsItInsteadOfPressing) {
  const Vector2 onFirst = drawn.BoxOf(entries[0]->Object())->Centre();
  Pointer(WindowEventKind::PointerDown, onFirst);
  // Half the slop stays below the distance that turns a press into a drag, so the list must not
  // move yet. Position 1 is the top of the content and 0 its bottom.
  Pointer(WindowEventKind::PointerMoved, {onFirst.x, onFirst.y - PointerRouter::kDragSlop / 2});
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1.0f) << "a finger's wobble is no drag";
  Pointer(WindowEventKind::PointerMoved, {onFirst.x, onFirst.y - 20});
  // The first entry's centre is at y = 125, so this point is 25 pixels above the window. The drag
  // goes on regardless of what lies under the pointer.
  Pointer(WindowEventKind::PointerMoved, {onFirst.x, onFirst.y - 150});
  // Dragged up by 150 of the 300 pixels the content can move, counted from where it went down.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-5f);
  EXPECT_TRUE(In().pointerOverUi);
  EXPECT_FALSE(Pointer(WindowEventKind::PointerUp, {onFirst.x, onFirst.y - 150}));
  EXPECT_EQ(clicks, 0) << "the drag pressed nothing";
  EXPECT_FALSE(In().pointerWentUp) << "nor reached the battlefield";

  // The boxes still describe the list before the drag. Scrolled by 150 pixels, entry 5 moves from
  // 350 to 400 up to 200 to 250, inside the visible 100 to 300, and can be tapped at its centre.
  drawn.Layout(&ui, {0, 0, 540, 960});
  const Vector2 onEntry = drawn.BoxOf(entries[5]->Object())->Centre();
  Pointer(WindowEventKind::PointerDown, onEntry);
  EXPECT_TRUE(Pointer(WindowEventKind::PointerUp, onEntry)) << "a still tap in the list presses its entry";
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerInput, TheWheelScrollsTheViewUnderThePointerAndIsOtherwiseLeftForTheCamera) {
  // Starts at the bottom, where a step up has room to move: 60 / 300 = 0.2.
  scroll->SetVerticalNormalizedPosition(0.0f);
  Wheel(onList, 1.0f);
  EXPECT_TRUE(router.WheelTaken());
  // One step is 120 units, 60 pixels of the 300 the content can move.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.2f, 1e-5f);
  // Ten steps down would lead to 0.2 - 2.0 = -1.8, so the position has to stop at 0.
  Wheel(onList, -10.0f);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f) << "held inside the range";
  router.EndFrame();
  EXPECT_FALSE(router.WheelTaken()) << "for one frame";

  Wheel(onField, 1.0f);
  EXPECT_FALSE(router.WheelTaken());
  Wheel(onSound, 1.0f);
  EXPECT_FALSE(router.WheelTaken()) << "a panel that does not scroll";
  // Both steps were upwards, so had either reached the list it would stand at 0.2 or more.
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0.0f);
}

TEST_F(PointerInput, AFullScreenUnderlayKeepsTapsFromTheBattlefieldAndTheWidgetsUnderIt) {
  // Anchored to all four sides without offsets, it fills the window, and as the last child of ui
  // it lies over the panel and the list. It has a background but no widget, so a tap ends there
  // and presses nothing.
  SceneObject& underlay = Boxed("Modal Window Underlay", ui, {0, 0}, {1, 1}, {}, {});
  underlay.GetComponent<RectTransform>()->background = {0, 0, 0, 0.5f};
  Lay();
  Pointer(WindowEventKind::PointerDown, onField);
  EXPECT_FALSE(In().pointerWentDown);
  EXPECT_TRUE(In().pointerOverUi);
  Pointer(WindowEventKind::PointerUp, onField);
  EXPECT_FALSE(In().pointerWentUp);
  Pointer(WindowEventKind::PointerDown, onSound);
  EXPECT_FALSE(Pointer(WindowEventKind::PointerUp, onSound));
  EXPECT_FALSE(sound->IsOn());
}

}  // namespace
}  // namespace redoubt
