/*
 * Checks when a press reaches a button's click handlers and what those handlers may do to the
 * button while the press is still running. Press calls the handlers before it returns and reports
 * whether the press was accepted, so counts and call lists are read straight after it. Destroying
 * an object takes effect only when the scene runs a frame, which is why a handler can destroy its
 * own button and the press can still finish.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(Button, PressReachesHandlersOnlyWhileInteractableAndActive) {
  struct Case {
    bool interactable;
    bool enabled;
    bool objectActive;
    bool parentActive;
    bool fires;
  };
  // The first row has every switch on and fires; each later row turns exactly one switch off, so a
  // failure points at that switch.
  for (const Case& c : {Case{true, true, true, true, true}, Case{false, true, true, true, false},
                        Case{true, false, true, true, false}, Case{true, true, false, true, false},
                        Case{true, true, true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.interactable << c.enabled << c.objectActive << c.parentActive);
    Scene scene;
    SceneObject& panel = scene.CreateObject("Panel");
    // The button is a child of the panel, so the parentActive row tests a button that is active
    // itself under an inactive parent.
    Button& button = scene.CreateObject("Buy", &panel).AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });
    button.SetInteractable(c.interactable);
    button.SetEnabled(c.enabled);
    button.Object().SetActive(c.objectActive);
    panel.SetActive(c.parentActive);
    EXPECT_EQ(button.Press(), c.fires);
    EXPECT_EQ(clicks, c.fires ? 1 : 0);
  }
}

TEST(Button, HandlersMayRemoveThemselvesAddOthersAndDestroyTheButton) {
  Scene scene;
  Button& button = scene.CreateObject("Collect").AddComponent<Button>();
  std::vector<std::string> calls;
  int once = 0;
  // The handler captures by reference because its id is known only after AddListener returns; a
  // copy would still hold 0 when the press runs.
  once = button.onClick.AddListener([&] {
    calls.push_back("once");
    button.onClick.RemoveListener(once);
    button.onClick.AddListener([&] { calls.push_back("added"); });
  });
  button.onClick.AddListener([&] { calls.push_back("always"); });
  EXPECT_TRUE(button.Press());
  // The handler added during this press is not called until the next one.
  EXPECT_EQ(calls, (std::vector<std::string>{"once", "always"}));
  calls.clear();
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(calls, (std::vector<std::string>{"always", "added"}));

  // A handler that destroys the button: the rest of this press still runs, the object goes at
  // the end of the frame, and nothing touches it afterwards.
  const ObjectHandle handle = button.Object().Handle();
  button.onClick.RemoveAllListeners();
  button.onClick.AddListener([&] {
    scene.Destroy(button.Object());
    button.onClick.RemoveAllListeners();
    calls.push_back("destroyer");
  });
  // Unlike an added handler, a removal counts at once: this one is skipped though its turn had not
  // come.
  button.onClick.AddListener([&] { calls.push_back("removed by the destroyer"); });
  calls.clear();
  EXPECT_TRUE(button.Press());
  EXPECT_EQ(calls, std::vector<std::string>{"destroyer"});
  scene.RunFrame(kFrame);
  EXPECT_FALSE(handle.IsAlive());

  // Hiding the button from its handler refuses the next press.
  Button& hidden = scene.CreateObject("Close").AddComponent<Button>();
  int presses = 0;
  hidden.onClick.AddListener([&] {
    ++presses;
    hidden.Object().SetActive(false);
  });
  // The press was accepted before its handler hid the object, so it still returns true.
  EXPECT_TRUE(hidden.Press());
  EXPECT_FALSE(hidden.Press());
  EXPECT_EQ(presses, 1);
}

}  // namespace
}  // namespace redoubt
