/*
 * Checks how a controller on a scene object turns two global events into writes on the variable it
 * points at: an unlocked feature sets 2 or true, and a game reset sets 1 or false. The fixture
 * builds the scene, the event manager and the controller. Tests then choose the target variable,
 * send events through the static EventManager::TriggerEvent and read RuntimeValue straight
 * afterwards, so the writes must happen within the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/BoolVariable.h"
#include "core/ChangeVariableValueController.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

class TestFeature : public FeatureUnlockBase {
 public:
  TestFeature(std::string name, FeatureUnlockType type) : FeatureUnlockBase(std::move(name)), type(type) {}
  FeatureUnlockType UnlockType() const override { return type; }
  FeatureUnlockType type;
};

class ChangeVariableValueControllerTest : public ::testing::Test {
 protected:
  ChangeVariableValueControllerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    controller = &holder.AddComponent<ChangeVariableValueController>();
    // The controller keeps a pointer into the fixture. Taking it here works although feature is
    // declared last, because all members are built before the constructor body runs.
    controller->featureUnlockData = &feature;
  }

  void Unlock(DataAsset& unlocked) {
    EventManager::TriggerEvent(Event::OnFeatureUnlocked, EventParam(EventValue(&unlocked)));
  }

  // Must stay above holder, whose initialiser calls CreateObject on it: members are built in order
  // of declaration.
  Scene scene;
  SceneObject& holder = scene.CreateObject("Switch");
  ChangeVariableValueController* controller = nullptr;
  TestFeature feature{"Double Speed", FeatureUnlockType::ChangeVariableValue};
};

TEST_F(ChangeVariableValueControllerTest, UnlockSetsTwoOrTrueAndResetSetsOneOrFalse) {
  IntVariable intVariable("i");
  FloatVariable floatVariable("f");
  DoubleVariable doubleVariable("d");
  BoolVariable boolVariable("b");
  intVariable.RuntimeValue = 7;  // the values are fixed, whatever the variable held
  floatVariable.RuntimeValue = 7.0f;
  doubleVariable.RuntimeValue = 7.0;

  // Features are told apart by name and type, not by object: a copy of the asset matches.
  TestFeature announced{"Double Speed", FeatureUnlockType::ChangeVariableValue};
  controller->variable = &intVariable;
  Unlock(announced);
  EXPECT_EQ(intVariable.RuntimeValue, 2);
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(intVariable.RuntimeValue, 1);

  controller->variable = &floatVariable;
  Unlock(announced);
  EXPECT_EQ(floatVariable.RuntimeValue, 2.0f);
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(floatVariable.RuntimeValue, 1.0f);

  controller->variable = &doubleVariable;
  Unlock(announced);
  EXPECT_EQ(doubleVariable.RuntimeValue, 2.0);
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(doubleVariable.RuntimeValue, 1.0);

  controller->variable = &boolVariable;
  Unlock(announced);
  EXPECT_TRUE(boolVariable.RuntimeValue);
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_FALSE(boolVariable.RuntimeValue);
}

TEST_F(ChangeVariableValueControllerTest, OtherFeaturesAndBadPayloadsChangeNothing) {
  IntVariable variable("i");
  // 5 is neither the unlock value 2 nor the reset value 1, so a write by either handler would
  // show.
  variable.RuntimeValue = 5;
  controller->variable = &variable;

  TestFeature sameNameOtherType{"Double Speed", FeatureUnlockType::UnlockFeature};
  TestFeature otherName{"Triple Speed", FeatureUnlockType::ChangeVariableValue};
  // A data asset with the matching name that is no feature at all: the name alone must not be
  // enough.
  IntVariable notAFeature("Double Speed");
  Unlock(sameNameOtherType);
  Unlock(otherName);
  Unlock(notAFeature);
  EventManager::TriggerEvent(Event::OnFeatureUnlocked);
  EXPECT_EQ(variable.RuntimeValue, 5);

  // Without a target variable both events must pass without a write through the null pointer.
  controller->variable = nullptr;
  Unlock(feature);
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(variable.RuntimeValue, 5);
}

TEST_F(ChangeVariableValueControllerTest, HearsNothingWhileInactive) {
  IntVariable variable("i");
  variable.RuntimeValue = 5;
  controller->variable = &variable;

  holder.SetActive(false);
  Unlock(feature);
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_EQ(variable.RuntimeValue, 5);

  holder.SetActive(true);
  // Reactivation makes the controller listen again, so a fresh unlock now reaches it and turns 5
  // into 2.
  Unlock(feature);
  EXPECT_EQ(variable.RuntimeValue, 2);
}

}  // namespace
}  // namespace redoubt
