/*
 * Tests the life of scene objects: the order of lifecycle calls, activation through parents,
 * handles, lookups, templates, inherited transforms, application events and the remembered answer
 * of FindComponent. Journal components write each call into a vector owned by the test, which
 * compares the whole list and so also catches extra calls. Destroy only marks an object, and it
 * goes at the end of the next RunFrame, so tests run a frame before they expect it gone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace redoubt {
namespace {

// Writes every lifecycle call into a shared journal.
struct Journal : Component {
  // The vector is held by reference and shared between components, so its lines show the order of
  // calls across all of them. The label tells them apart.
  explicit Journal(std::vector<std::string>& lines, std::string label = "") : lines(lines), label(std::move(label)) {}
  std::vector<std::string>& lines;
  std::string label;
  void Note(const std::string& what) { lines.push_back(label.empty() ? what : label + " " + what); }
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnFirstFrame() override { Note("first frame"); }
  void Update(float) override { Note("update"); }
  void OnDestroyed() override { Note("destroyed"); }
};

constexpr float kFrame = 1.0f / 60.0f;

TEST(Lifecycle, RunsInItsDocumentedOrder) {
  std::vector<std::string> lines;
  {
    // The scene ends before the lines are read, so a second round of teardown calls for the object
    // already destroyed would show up as extra lines.
    Scene scene;
    SceneObject& object = scene.CreateObject("Thing");
    object.AddComponent<Journal>(lines);
    scene.RunFrame(kFrame);
    scene.RunFrame(kFrame);
    scene.Destroy(object);
    EXPECT_EQ(scene.FindByName("Thing"), &object);  // destruction waits for the end of the frame
    scene.RunFrame(kFrame);
  }
  // Three updates for three frames: the object marked by Destroy is still updated in the last one,
  // and is disabled and destroyed after that.
  EXPECT_EQ(lines, (std::vector<std::string>{"created", "enabled", "first frame", "update", "update", "update",
                                             "disabled", "destroyed"}));
}

TEST(Lifecycle, ParentActivationReachesEveryChildComponent) {
  std::vector<std::string> lines;
  Scene scene;
  SceneObject& parent = scene.CreateObject("Parent");
  SceneObject& child = scene.CreateObject("Child", &parent);
  child.AddComponent<Journal>(lines, "child");
  // Drops the lines written when the component was added, so the list below starts with the first
  // change of activation.
  lines.clear();

  parent.SetActive(false);
  EXPECT_FALSE(child.ActiveInHierarchy());
  EXPECT_TRUE(child.ActiveSelf());
  child.SetActive(false);  // no change while the parent hides it
  // The parent is back but the child has switched itself off meanwhile, so nothing is written
  // here. The next line makes both conditions true and gives the single enabled line.
  parent.SetActive(true);
  child.SetActive(true);
  EXPECT_EQ(lines, (std::vector<std::string>{"child disabled", "child enabled"}));

  // An inactive component never updates and gets its first frame once it is active, at the
  // start of the next frame, before any update of that frame.
  auto& late = child.AddComponent<Journal>(lines, "late");
  late.SetEnabled(false);
  lines.clear();
  scene.RunFrame(kFrame);
  late.SetEnabled(true);
  scene.RunFrame(kFrame);
  // In the second frame the late component's first frame comes before the older component's
  // update, so first frames form a pass of their own ahead of the updates.
  EXPECT_EQ(lines, (std::vector<std::string>{"child first frame", "child update", "late enabled", "late first frame",
                                             "child update", "late update"}));
}

TEST(Handles, TellADestroyedObjectEvenWhenItsSlotIsReused) {
  Scene scene;
  SceneObject& first = scene.CreateObject("First");
  const ObjectHandle handle = first.Handle();
  // Copied now, because the object is gone by the time the ids are compared.
  const int id = first.Id();
  scene.Destroy(first);
  scene.RunFrame(kFrame);
  EXPECT_EQ(handle.Get(), nullptr);
  SceneObject& second = scene.CreateObject("Second");
  // The handle must not lead to the new object even if that sits in the old one's slot, so a
  // handle has to tell more than the slot.
  EXPECT_EQ(handle.Get(), nullptr);
  EXPECT_NE(second.Id(), id);
  EXPECT_EQ(second.Handle().Get(), &second);
}

TEST(Handles, DestroyingAParentDestroysItsChildren) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("Parent");
  // Keeps a handle and not a reference, since the child is destroyed along with its parent and can
  // then only be asked for through a handle.
  const ObjectHandle child = scene.CreateObject("Child", &parent).Handle();
  scene.Destroy(parent);
  scene.RunFrame(kFrame);
  EXPECT_EQ(child.Get(), nullptr);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST(Lookups, FindOnlyActiveObjectsByNameAndTag) {
  Scene scene;
  // The hidden object is created first and shares name and tag with the shown one, so a lookup
  // that ignored activation would return it.
  SceneObject& hidden = scene.CreateObject("Redoubt");
  hidden.SetTag("Attacker");
  hidden.SetActive(false);
  SceneObject& shown = scene.CreateObject("Redoubt");
  shown.SetTag("Attacker");
  scene.CreateObject("Other").SetTag("Drop");
  EXPECT_EQ(scene.FindByName("Redoubt"), &shown);
  EXPECT_EQ(scene.FindWithTag("Attacker"), &shown);
  EXPECT_EQ(scene.FindAllWithTag("Attacker").size(), 1u);
  EXPECT_EQ(scene.FindByName("Missing"), nullptr);
}

TEST(Templates, BuildEachInstanceWithItsOwnComponentsBeforeEnablingThem) {
  std::vector<std::string> lines;
  Scene scene;
  SceneObject& templateObject = scene.CreateTemplate("Attacker", [&](SceneObject& o) {
    o.AddComponent<Journal>(lines, "a");
    o.AddComponent<Journal>(lines, "b");
  });
  // Tag and layer are set after the template was built, and still have to reach the instance.
  templateObject.SetTag("Attacker");
  templateObject.SetLayer(3);
  EXPECT_EQ(scene.FindByName("Attacker"), nullptr);  // a template is never found or updated

  SceneObject& instance = scene.Instantiate(templateObject, {1, 2, 0}, 90.0f);
  // The list was not cleared, so it also shows that building the template made no lifecycle calls.
  // Both components are created before either is enabled, so an enabling component can count on
  // its siblings.
  EXPECT_EQ(lines, (std::vector<std::string>{"a created", "b created", "a enabled", "b enabled"}));
  EXPECT_EQ(instance.Tag(), "Attacker");
  EXPECT_EQ(instance.Layer(), 3);
  EXPECT_FLOAT_EQ(instance.Rotation(), 90.0f);
  EXPECT_NE(instance.GetComponent<Journal>(), nullptr);
}

TEST(Transform, ChildrenFollowTheirParentsRotationAndScale) {
  Scene scene;
  SceneObject& parent = scene.CreateObject("Parent");
  parent.SetPosition({10, 0, 0});
  parent.SetRotation(90.0f);
  parent.SetLocalScale({2, 2, 1});
  SceneObject& child = scene.CreateObject("Child", &parent);
  // The offset (1, 0) is doubled to (2, 0), turned a quarter to (0, 2) and added to the parent's
  // (10, 0), which gives (10, 2).
  child.SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(child.Position().x, 10.0f, 1e-5f);
  EXPECT_NEAR(child.Position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(child.Rotation(), 90.0f, 1e-5f);

  // A grandchild's offset grows with every parent's scale.
  SceneObject& grandchild = scene.CreateObject("Grandchild", &child);
  // The child has the inherited scale of 2 and quarter turn, so (0, 1) becomes (-2, 0) and lands
  // at x = 10 - 2 = 8.
  grandchild.SetLocalPosition({0, 1, 0});
  EXPECT_NEAR(grandchild.Position().x, 8.0f, 1e-5f);
  // This is the child's own world position, so converting it back must give a local offset of
  // zero.
  grandchild.SetPosition({10, 2, 0});
  EXPECT_NEAR(grandchild.LocalPosition().y, 0.0f, 1e-5f);

  // Detaching with true keeps the place in the world, so y stays 2 although the parent's transform
  // no longer applies.
  child.SetParent(nullptr, true);
  EXPECT_NEAR(child.Position().y, 2.0f, 1e-5f);
  child.Translate({1, 0});  // along its own x axis, which now points up
  EXPECT_NEAR(child.Position().y, 3.0f, 1e-5f);
}

}  // namespace
}  // namespace redoubt

namespace redoubt {
namespace {

struct LifecycleListener : Component {
  // Each listener has its own list, so the silence of the inactive one can be checked separately.
  std::vector<std::string> heard;
  void OnApplicationQuit() override { heard.push_back("quit"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool hasFocus) override { heard.push_back(hasFocus ? "focus" : "blur"); }
};

TEST(ApplicationLifecycle, ReachesOnlyActiveAndEnabledComponents) {
  Scene scene;
  auto& awake = scene.CreateObject("Awake").AddComponent<LifecycleListener>();
  SceneObject& sleeping = scene.CreateObject("Sleeping");
  auto& asleep = sleeping.AddComponent<LifecycleListener>();
  sleeping.SetActive(false);
  scene.NotifyApplicationFocus(false);
  scene.NotifyApplicationFocus(true);
  scene.NotifyApplicationPause(true);
  scene.NotifyApplicationQuit();
  EXPECT_EQ(awake.heard, (std::vector<std::string>{"blur", "focus", "pause", "quit"}));
  EXPECT_TRUE(asleep.heard.empty());
}

struct Marker : Component {};

// FindComponent remembers its answer; every change of what it can see must show at once.
TEST(FindComponent, FollowsCreationActivationAdditionAndDestruction) {
  Scene scene;
  // Asked while there is nothing to find, so that a remembered empty answer has to be dropped when
  // a component is added later.
  EXPECT_EQ(scene.FindComponent<Marker>(), nullptr);
  SceneObject& parent = scene.CreateObject("Parent");
  SceneObject& first = scene.CreateObject("First", &parent);
  EXPECT_EQ(scene.FindComponent<Marker>(), nullptr);
  Marker& inFirst = first.AddComponent<Marker>();
  EXPECT_EQ(scene.FindComponent<Marker>(), &inFirst);

  SceneObject& second = scene.CreateObject("Second");
  Marker& inSecond = second.AddComponent<Marker>();
  EXPECT_EQ(scene.FindComponent<Marker>(), &inFirst);  // the first object in creation order
  parent.SetActive(false);                              // hides first through its parent
  EXPECT_EQ(scene.FindComponent<Marker>(), &inSecond);
  parent.SetActive(true);
  EXPECT_EQ(scene.FindComponent<Marker>(), &inFirst);
  // First now hangs under Second, so switching Second off hides both markers. Its old parent is
  // active and no longer counts.
  first.SetParent(&second, false);
  second.SetActive(false);  // first hidden again, by its new parent
  EXPECT_EQ(scene.FindComponent<Marker>(), nullptr);
  second.SetActive(true);

  scene.Destroy(first);
  EXPECT_EQ(scene.FindComponent<Marker>(), &inFirst);  // destroyed at the end of the frame
  scene.RunFrame(kFrame);
  // The remembered component has been destroyed with its object, so the answer must move on to the
  // marker that is left.
  EXPECT_EQ(scene.FindComponent<Marker>(), &inSecond);
  // A fresh object takes the freed slot, ahead of second.
  SceneObject& third = scene.CreateObject("Third");
  Marker& inThird = third.AddComponent<Marker>();
  // Third was created after Second and still comes first, so the search goes by slot and the
  // remembered answer has to give way to a newer component.
  EXPECT_EQ(scene.FindComponent<Marker>(), &inThird);
  EXPECT_EQ(scene.FindComponent<Journal>(), nullptr);  // each type has its own answer
}

}  // namespace
}  // namespace redoubt
