/*
 * Checks how toggles change and notify, alone and in a group that keeps at most one of them on.
 * The fixture's toggles write each click and change into one shared list, so the tests can compare
 * the order of calls across several toggles. Turning a grouped toggle on turns the others off
 * first, and handlers run in the middle of that switch.
 */
#include "platform/ui/Toggle.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Scene.h"
#include "platform/ui/ToggleGroup.h"

namespace redoubt {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ToggleFixture : ::testing::Test {
  Scene scene;
  std::vector<std::string> changes;

  // The initial state is given before the listeners are added, so it leaves no entry. The handlers
  // copy the name because they outlive the parameter.
  Toggle& Make(const std::string& name, bool on = false) {
    Toggle& toggle = scene.CreateObject(name).AddComponent<Toggle>(on);
    toggle.onValueChanged.AddListener([this, name](bool value) { changes.push_back(name + (value ? " on" : " off")); });
    toggle.onClick.AddListener([this, name] { changes.push_back(name + " click"); });
    return toggle;
  }
};

TEST_F(ToggleFixture, PressFlipsAndNotifiesWhileSettingWithoutNotifyStaysQuiet) {
  Toggle& sound = Make("Sound");
  EXPECT_TRUE(sound.Press());
  sound.SetIsOn(true);  // no change, no call
  // The silent change leaves no entry but does change the state, so the next SetIsOn(true) is a
  // real change and is heard.
  sound.SetIsOnWithoutNotify(false);
  EXPECT_FALSE(sound.IsOn());
  sound.SetIsOn(true);
  sound.SetInteractable(false);
  EXPECT_FALSE(sound.Press());
  EXPECT_TRUE(sound.IsOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"Sound click", "Sound on", "Sound on"}));
}

TEST_F(ToggleFixture, GroupKeepsOneOnAndRefusesToSwitchTheLastOneOff) {
  SceneObject& bar = scene.CreateObject("Tabs");
  ToggleGroup& group = bar.AddComponent<ToggleGroup>();
  Toggle& upgrades = Make("Upgrades", true);
  Toggle& shop = Make("Shop");
  Toggle& research = Make("Research");
  for (Toggle* toggle : {&upgrades, &shop, &research}) group.RegisterToggle(*toggle);
  research.Object().SetActive(false);  // a hidden member still belongs to the group

  EXPECT_TRUE(shop.Press());
  // The click comes first, then the old toggle's change, then the new one's.
  EXPECT_EQ(changes, (std::vector<std::string>{"Shop click", "Upgrades off", "Shop on"}));
  changes.clear();
  EXPECT_TRUE(shop.Press());  // the click is heard, the state stays
  // Refused without an entry, because the group does not allow its last toggle to be switched off.
  shop.SetIsOn(false);
  EXPECT_EQ(changes, std::vector<std::string>{"Shop click"});
  EXPECT_EQ(group.FirstOnToggle(), &shop);

  changes.clear();
  // The quiet setter still makes the group turn Shop off, and silences that change too.
  research.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(changes.empty());
  EXPECT_FALSE(shop.IsOn());

  // Works even while switching off is not allowed, and notifies.
  group.SetAllTogglesOff();
  EXPECT_FALSE(group.AnyTogglesOn());
  EXPECT_EQ(changes, std::vector<std::string>{"Research off"});

  // With switching off allowed, the one that is on turns off like a lone toggle.
  group.SetAllowSwitchOff(true);
  shop.SetIsOn(true);
  shop.SetIsOn(false);
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ToggleFixture, JoiningWhileOnTurnsTheOthersOffAndDestructionLeavesTheGroup) {
  ToggleGroup& group = scene.CreateObject("Group").AddComponent<ToggleGroup>();
  Toggle& first = Make("First", true);
  Toggle& second = Make("Second", true);
  first.SetGroup(&group);
  second.SetGroup(&group);
  // The toggle that joins later wins: Second stays on and First is turned off with a notification.
  EXPECT_EQ(changes, std::vector<std::string>{"First off"});
  EXPECT_EQ(&group, second.Group());

  scene.Destroy(second.Object());
  // Destruction takes effect in this frame, so the reference to second must not be used after it.
  scene.RunFrame(kFrame);
  EXPECT_EQ(group.Toggles(), std::vector<Toggle*>{&first});
  first.SetIsOn(true);  // nothing else left to turn off

  scene.Destroy(group.Object());
  scene.RunFrame(kFrame);
  EXPECT_EQ(first.Group(), nullptr);
  // With its group gone, the toggle may be switched off again.
  first.SetIsOn(false);
  EXPECT_FALSE(first.IsOn());
}

TEST_F(ToggleFixture, HandlerThatTurnsItsToggleBackOffIsNotOverruled) {
  ToggleGroup& group = scene.CreateObject("Group").AddComponent<ToggleGroup>(true);
  Toggle& a = Make("A", true);
  Toggle& b = Make("B");
  group.RegisterToggle(a);
  group.RegisterToggle(b);
  // A's handler vetoes the switch by turning B off again while B is being turned on.
  a.onValueChanged.AddListener([&](bool value) {
    if (!value) b.SetIsOn(false);
  });
  b.SetIsOn(true);
  EXPECT_FALSE(b.IsOn());
  // Turning B on turns A off first, whose handler turns B off again. The outer call then finds B
  // off and reports no "B on".
  EXPECT_EQ(changes, (std::vector<std::string>{"A off", "B off"}));
}

}  // namespace
}  // namespace redoubt
