/*
 * Checks how features unlock when shared variables reach thresholds, and how that state is
 * announced, saved, loaded, reset and shown. The first tests call conditions directly. The manager
 * tests raise progress, load, save and reset events on a scene whose manager evaluates two feature
 * lists, and record announcements in one ordered log. The controller tests reuse that setup and
 * follow an announcement on to scene objects being shown or hidden. A feature's unlocked flag is
 * worked out again from its condition after a load, while its seen and new-icon flags come from
 * the record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/features/FeatureLoadController.h"
#include "progression/features/FeatureLockUnlockController.h"
#include "progression/features/FeatureManager.h"
#include "progression/features/FeatureSaveController.h"
#include "progression/features/FeatureUnlockController.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/features/FeatureUnlockListData.h"
#include "progression/features/FeatureUnlockPanelController.h"
#include "progression/features/UnlockConditionDouble.h"
#include "progression/features/UnlockConditionFloat.h"
#include "progression/features/UnlockConditionInt.h"
#include "records/SaveData.h"

namespace redoubt {
namespace {

// An ordinary threshold is met when the value is equal or greater. A threshold of -1 means that
// the variable is compared with a second variable instead, so the number itself is then not used
// as a limit.
TEST(FeatureConditionTest, ThresholdsAreReachedAtEqualityAndMinusOneComparesTheSecondValue) {
  IntVariable level("level"), other("other");
  UnlockConditionInt condition("condition");
  condition.unlockVariable = &level;
  struct Case {
    int value;
    int threshold;
    int second;
    bool met;
  };
  // Each row is value, threshold, second value, expected result. The last row separates the two
  // modes: -1 against a literal -1 would be met, but the comparison is with 3, so it is not.
  const Case cases[] = {{4, 5, 0, false}, {5, 5, 0, true}, {6, 5, 0, true},
                        {7, -1, 7, true}, {6, -1, 7, false}, {-1, -1, 3, false}};
  for (const Case& c : cases) {
    level.RuntimeValue = c.value;
    other.RuntimeValue = c.second;
    condition.unlockValue = c.threshold;
    condition.unlockIntVariable = &other;
    EXPECT_EQ(condition.ConditionMet(), c.met) << c.value << " against " << c.threshold << "/" << c.second;
  }

  FloatVariable rate("rate");
  UnlockConditionFloat floatCondition("floatCondition");
  floatCondition.unlockVariable = &rate;
  floatCondition.unlockValue = 2.5f;
  rate.RuntimeValue = 2.5f;
  EXPECT_TRUE(floatCondition.ConditionMet());
  // Just under 2.5, so a condition that rounded or allowed a tolerance would wrongly be met.
  rate.RuntimeValue = 2.4999f;
  EXPECT_FALSE(floatCondition.ConditionMet());

  DoubleVariable money("money"), target("target");
  UnlockConditionDouble doubleCondition("doubleCondition");
  doubleCondition.unlockVariable = &money;
  doubleCondition.unlockValue = -1.0;
  doubleCondition.unlockDoubleVariable = &target;
  // Both values are 1e12, so equality is also enough when the limit comes from the second
  // variable.
  money.RuntimeValue = 1e12;
  target.RuntimeValue = 1e12;
  EXPECT_TRUE(doubleCondition.ConditionMet());
}

// A fixed double threshold is reached exactly at equality: one step below it is not enough.
TEST(FeatureConditionTest, AFixedDoubleThresholdIsMetFromEqualityOn) {
  DoubleVariable money("money"), target("target");
  target.RuntimeValue = 1e300;  // would fail every case below if it were compared by mistake
  UnlockConditionDouble condition("condition");
  condition.unlockVariable = &money;
  condition.unlockDoubleVariable = &target;
  struct Case {
    double threshold;
    double value;
    bool met;
  };
  // The doubles directly next to 0.1 on either side. No other double lies between them and 0.1, so
  // these rows leave no room for a tolerance in the comparison.
  const double below = std::nextafter(0.1, 0.0), above = std::nextafter(0.1, 1.0);
  const Case cases[] = {
      {0.1, 0.1, true},          {0.1, below, false},     {0.1, above, true},
      {1e12, 1e12, true},        {1e12, std::nextafter(1e12, 0.0), false},
      {0.0, 0.0, true},          {0.0, -0.0, true},       {0.0, -1e-300, false},
      // Only exactly -1 switches to the second value; a hair beside it is a threshold of its own.
      {std::nextafter(-1.0, 0.0), -1.0, false}, {std::nextafter(-1.0, 0.0), std::nextafter(-1.0, 0.0), true},
  };
  // The second variable stays assigned throughout, so a row expected to be met also shows that its
  // threshold was not mistaken for the switch value. The next double above -1, for instance, is
  // met by itself and not by -1.0.
  for (const Case& c : cases) {
    condition.unlockValue = c.threshold;
    money.RuntimeValue = c.value;
    EXPECT_EQ(condition.ConditionMet(), c.met) << c.value << " against " << c.threshold;
  }
}

// A condition that lacks what it needs must answer false and log why, so that an incomplete asset
// keeps its feature locked instead of opening it.
TEST(FeatureConditionTest, MissingSharedValuesKeepTheConditionUnmetAndSaySo) {
  LogCapture log;
  IntVariable level("level");
  level.RuntimeValue = 100;
  UnlockConditionInt noVariable("noVariable");
  noVariable.unlockValue = 1;
  EXPECT_FALSE(noVariable.ConditionMet());
  UnlockConditionInt noSecond("noSecond");
  noSecond.unlockVariable = &level;
  // With -1 taken as a plain threshold, a level of 100 would pass. False shows that the absent
  // second variable is noticed and there is no fallback to a literal comparison.
  noSecond.unlockValue = -1;
  EXPECT_FALSE(noSecond.ConditionMet());
  // The base class has no comparison of its own: it answers false and logs that it is not
  // implemented.
  UnlockCondition base("base");
  EXPECT_FALSE(base.ConditionMet());
  EXPECT_TRUE(log.Contains("\"noVariable\" has no unlockVariable"));
  EXPECT_TRUE(log.Contains("\"noSecond\" compares with unlockIntVariable"));
  EXPECT_TRUE(log.Contains("not implemented"));
}

// The bus, a feature manager with its load and save controllers, two features and one item,
// each unlocking at a Redoubt level.
class FeatureManagerTest : public ::testing::Test {
 protected:
  // Sets up three thresholds on one level: tab at 2, panel at 5 and turretKind at 3. The loader is
  // added before the manager because the manager's definition takes a pointer to it.
  FeatureManagerTest() {
    scene.CreateObject("Event Manager").AddComponent<EventManager>();
    AddFeature(features, "tab", 2);
    AddFeature(features, "panel", 5);
    AddFeature(items, "turretKind", 3);
    SceneObject& managers = scene.CreateObject("Feature Manager");
    // Holds the addresses of the two lists, not their contents, so a feature that a test adds
    // later is still evaluated.
    const FeatureLists lists{&features, &items};
    loader = &managers.AddComponent<FeatureLoadController>(lists);
    saver = &managers.AddComponent<FeatureSaveController>(lists);
    manager = &managers.AddComponent<FeatureManager>(FeatureManager::Definition{lists, loader});
    // Unlock names and the initialized mark go into the same vector, so tests can check the order
    // between the two events as well as within one.
    EventManager::StartListening(Event::OnFeatureUnlocked, EventListener::FromCallable([this](const EventParam& p) {
      heard.push_back(p.GetAsset<FeatureUnlockData>(0)->Name());
    }));
    EventManager::StartListening(Event::OnFeatureManagerInitialized,
                                 EventListener::FromCallable([this](const EventParam&) { heard.push_back("initialized"); }));
  }

  // Creates a feature with its own condition on the shared level and adds it to the given list.
  // The unique pointers keep each object at a fixed address, so the raw pointers in the lists and
  // the returned reference stay valid when the owning vectors grow.
  FeatureUnlockData& AddFeature(FeatureUnlockListData& list, const std::string& name, int level) {
    auto& condition = conditions.emplace_back(std::make_unique<UnlockConditionInt>(name + "Condition"));
    condition->unlockVariable = &redoubtLevel;
    condition->unlockValue = level;
    auto& feature = owned.emplace_back(std::make_unique<FeatureUnlockData>(name));
    feature->unlockCondition = condition.get();
    list.unlockableFeatures.push_back(feature.get());
    return *feature;
  }
  // Finds a feature in either list, since both share one owner. An unknown name throws, which ends
  // the test as a failure instead of handing back something unusable.
  FeatureUnlockData& Feature(const std::string& name) {
    for (auto& f : owned)
      if (f->Name() == name) return *f;
    throw std::runtime_error("no feature " + name);
  }
  // Raises the two load events in the order a listener expects: first the one that carries the
  // record, then the one without payload that marks the load as finished.
  void Load(SaveData& data) {
    EventManager::TriggerEvent(Event::OnLoadGame, EventParam(EventValue{RecordRef(&data)}));
    EventManager::TriggerEvent(Event::OnLoadGameFinished);
  }

  Scene scene;
  IntVariable redoubtLevel{"redoubtLevel"};
  FeatureUnlockListData features{"features"};
  FeatureUnlockListData items{"items"};
  std::vector<std::unique_ptr<UnlockConditionInt>> conditions;
  std::vector<std::unique_ptr<FeatureUnlockData>> owned;
  FeatureLoadController* loader = nullptr;
  FeatureSaveController* saver = nullptr;
  FeatureManager* manager = nullptr;
  std::vector<std::string> heard;
};

// Level 3 meets tab (2) and turretKind (3) but not panel (5). A second evaluation at the same
// level announces both again, so listeners must cope with hearing about a feature that is already
// unlocked.
TEST_F(FeatureManagerTest, EveryEvaluationAnnouncesEverySatisfiedFeatureFeaturesBeforeItems) {
  redoubtLevel.RuntimeValue = 3;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  EXPECT_EQ(heard, (std::vector<std::string>{"tab", "turretKind"}));
  EXPECT_TRUE(Feature("tab").unlocked);
  EXPECT_TRUE(Feature("tab").newIconVisible);
  EXPECT_FALSE(Feature("panel").unlocked);

  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  EXPECT_EQ(heard, (std::vector<std::string>{"tab", "turretKind", "tab", "turretKind"}));
}

TEST_F(FeatureManagerTest, LoadingRestoresSeenFlagsThenReDerivesUnlocksThenAnnouncesInitialized) {
  redoubtLevel.RuntimeValue = 2;
  SaveData data;
  // "panel" was unlocked when saved, but its level is no longer reached.
  data.featureUnlocks = std::vector<FeatureSaveData>{{"panel", true, true, true},
                                                      {"gone", true, true, true},
                                                      {"tab", true, true, false}};
  // The last flag is the new-icon one. It is restored even though this item is locked in the
  // record and stays locked at level 2.
  data.itemUnlocks = std::vector<FeatureSaveData>{{"turretKind", false, false, true}};
  Load(data);

  // The saved unlocked flag does not decide: level 2 is below panel's 5, so it is locked after the
  // load, while its seen and icon flags are kept from the record.
  EXPECT_FALSE(Feature("panel").unlocked);
  EXPECT_TRUE(Feature("panel").hasBeenUnlockedPreviously);
  EXPECT_TRUE(Feature("panel").newIconVisible);
  EXPECT_TRUE(Feature("tab").unlocked);
  EXPECT_TRUE(Feature("tab").hasBeenUnlockedPreviously);
  EXPECT_FALSE(Feature("turretKind").unlocked);
  EXPECT_TRUE(Feature("turretKind").newIconVisible);
  // The entry "gone" has no feature and is not announced. The initialized event comes last, so its
  // listeners find the unlocks already worked out.
  EXPECT_EQ(heard, (std::vector<std::string>{"tab", "initialized"}));
}

// A record without either section restores no flags, yet the evaluation still runs: level 9 meets
// all three thresholds, and the initialized event follows.
TEST_F(FeatureManagerTest, LoadingWithoutSectionsStillEvaluatesAndInitializes) {
  redoubtLevel.RuntimeValue = 9;
  SaveData data;
  Load(data);
  EXPECT_EQ(heard, (std::vector<std::string>{"tab", "panel", "turretKind", "initialized"}));
  EXPECT_FALSE(Feature("tab").hasBeenUnlockedPreviously);
}

// A reset clears the unlocked and icon flags of features and items alike but leaves the seen flag
// as it was, true for tab and false for panel.
TEST_F(FeatureManagerTest, ResetLocksEverythingButRemembersWhatWasSeen) {
  redoubtLevel.RuntimeValue = 9;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  Feature("tab").hasBeenUnlockedPreviously = true;
  EventManager::TriggerEvent(Event::OnResetGame);
  for (const auto& feature : owned) {
    EXPECT_FALSE(feature->unlocked) << feature->Name();
    EXPECT_FALSE(feature->newIconVisible) << feature->Name();
  }
  EXPECT_TRUE(Feature("tab").hasBeenUnlockedPreviously);
  EXPECT_FALSE(Feature("panel").hasBeenUnlockedPreviously);
}

// Saving looks up entries by name. "gone" keeps its place and values, tab is updated in place from
// locked to unlocked, and panel is appended although it is locked, which gives three entries.
TEST_F(FeatureManagerTest, SavingMergesByNameKeepsUnknownEntriesAndAppendsNewOnes) {
  redoubtLevel.RuntimeValue = 2;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  SaveData data;
  data.featureUnlocks = std::vector<FeatureSaveData>{{"gone", true, true, true}, {"tab", false, false, false}};
  EventManager::TriggerEvent(Event::OnSaveGame, EventParam(EventValue{RecordRef(&data)}));

  ASSERT_TRUE(data.featureUnlocks);
  ASSERT_EQ(data.featureUnlocks->size(), 3u);
  EXPECT_EQ((*data.featureUnlocks)[0].name, "gone");
  EXPECT_TRUE((*data.featureUnlocks)[0].unlocked);
  EXPECT_EQ((*data.featureUnlocks)[1].name, "tab");
  EXPECT_TRUE((*data.featureUnlocks)[1].unlocked);
  EXPECT_TRUE((*data.featureUnlocks)[1].newIconVisible);
  EXPECT_EQ((*data.featureUnlocks)[2].name, "panel");
  // The record had no item section, so saving has to create it. A locked item is written too, with
  // its flag false.
  ASSERT_TRUE(data.itemUnlocks);
  ASSERT_EQ(data.itemUnlocks->size(), 1u);
  EXPECT_EQ((*data.itemUnlocks)[0].name, "turretKind");
  EXPECT_FALSE((*data.itemUnlocks)[0].unlocked);
}

TEST_F(FeatureManagerTest, SaveAndLoadRoundTripKeepsTheSeenFlags) {
  redoubtLevel.RuntimeValue = 9;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  // Makes two flags differ from those of the other features, so the round trip is checked for each
  // feature and not just for one common value.
  Feature("panel").hasBeenUnlockedPreviously = true;
  Feature("turretKind").newIconVisible = false;
  SaveData data;
  EventManager::TriggerEvent(Event::OnSaveGame, EventParam(EventValue{RecordRef(&data)}));

  for (const auto& feature : owned) {
    feature->Lock();
    feature->hasBeenUnlockedPreviously = false;
  }
  // Level 1 is below the lowest threshold of 2, so no feature can unlock after the load even
  // though the record has them all as unlocked. The seen and icon flags checked below therefore
  // come from the record.
  redoubtLevel.RuntimeValue = 1;
  Load(data);
  EXPECT_TRUE(Feature("panel").hasBeenUnlockedPreviously);
  EXPECT_FALSE(Feature("tab").hasBeenUnlockedPreviously);
  EXPECT_FALSE(Feature("turretKind").newIconVisible);
  EXPECT_TRUE(Feature("tab").newIconVisible);
  for (const auto& feature : owned) EXPECT_FALSE(feature->unlocked) << feature->Name();
}

TEST_F(FeatureManagerTest, FeatureWithoutConditionStaysLockedAndIsReported) {
  LogCapture log;
  // Its threshold of 0 would be met at level 9, so only the removed condition keeps it locked.
  // Panel, in the same list, must still unlock.
  FeatureUnlockData& broken = AddFeature(features, "broken", 0);
  broken.unlockCondition = nullptr;
  redoubtLevel.RuntimeValue = 9;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  EXPECT_FALSE(broken.unlocked);
  EXPECT_TRUE(log.Contains("\"broken\" has no unlock condition"));
  EXPECT_TRUE(Feature("panel").unlocked);
}

// Scene controllers that show, hide and mark features.
class FeatureControllerTest : public FeatureManagerTest {
 protected:
  // The content and the icon start hidden, so a test that finds one active knows that a controller
  // showed it. The controller under test watches tab, which unlocks at level 2.
  FeatureControllerTest() {
    content = &scene.CreateObject("Shop Tab");
    icon = &scene.CreateObject("New Icon");
    locked = &scene.CreateObject("Locked Shop Tab");
    content->SetActive(false);
    icon->SetActive(false);
    SceneObject& holder = scene.CreateObject("Controllers");
    show = &holder.AddComponent<FeatureUnlockController>(FeatureUnlockController::Definition{
        .feature = content, .featureUnlockIcon = icon, .featureUnlockData = &Feature("tab")});
  }

  SceneObject* content = nullptr;
  SceneObject* icon = nullptr;
  SceneObject* locked = nullptr;
  FeatureUnlockController* show = nullptr;
};

TEST_F(FeatureControllerTest, ShowsTheFeatureAndMarkerOnlyAtTheEndOfTheFrame) {
  redoubtLevel.RuntimeValue = 2;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  // The announcement alone must not show anything yet. The controller puts the switch off until
  // the frame runs, so the content is still hidden here.
  EXPECT_FALSE(content->ActiveSelf());
  scene.RunFrame(0.016f);
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_TRUE(icon->ActiveSelf());

  // Hiding the marker acts at once and also changes the feature itself: it is marked as seen and
  // its icon flag is cleared. The seen flag is what keeps the marker away when the feature unlocks
  // again below.
  show->HideNewIcon();
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_TRUE(Feature("tab").hasBeenUnlockedPreviously);
  EXPECT_FALSE(Feature("tab").newIconVisible);

  // After a prestige the feature comes back without a marker: it has been seen.
  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_FALSE(content->ActiveSelf());
  // The level is still 2, so this evaluation unlocks tab again after the reset without any change
  // to the variable.
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  scene.RunFrame(0.016f);
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_FALSE(icon->ActiveSelf());
}

TEST_F(FeatureControllerTest, IgnoresOtherFeaturesAndSwitchFeaturesOfTheSameName) {
  redoubtLevel.RuntimeValue = 9;
  // A separate object that shares only the name with the watched feature and has another unlock
  // type. Neither it nor panel may trigger the controller, and tab itself is never evaluated in
  // this test.
  FeatureUnlockData sameName("tab");
  sameName.unlockType = FeatureUnlockType::ChangeVariableValue;
  sameName.unlocked = true;
  EventManager::TriggerEvent(Event::OnFeatureUnlocked, EventParam(EventValue{static_cast<DataAsset*>(&sameName)}));
  EventManager::TriggerEvent(Event::OnFeatureUnlocked,
                             EventParam(EventValue{static_cast<DataAsset*>(&Feature("panel"))}));
  // Without a frame the deferred controller would show nothing in any case, so the checks below
  // would prove nothing.
  scene.RunFrame(0.016f);
  EXPECT_FALSE(content->ActiveSelf());
  EXPECT_FALSE(icon->ActiveSelf());
}

// This controller swaps the locked and unlocked objects within the event itself. The fixture's
// controller shares the content and icon but waits for a frame, and none runs here, so the objects
// seen to appear were switched by this one.
TEST_F(FeatureControllerTest, LockUnlockControllerSwitchesAtOnceAndResetShowsTheLockAgain) {
  auto& swap = scene.CreateObject("Swap").AddComponent<FeatureLockUnlockController>(
      FeatureLockUnlockController::Definition{.unlockFeature = content,
                                              .lockFeature = locked,
                                              .featureUnlockIcon = icon,
                                              .featureUnlockData = &Feature("tab")});
  redoubtLevel.RuntimeValue = 2;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_FALSE(locked->ActiveSelf());
  EXPECT_TRUE(icon->ActiveSelf());

  // Unlike the fixture's controller, this one clears only the icon flag and does not mark the
  // feature as seen.
  swap.HideNewIcon();
  EXPECT_FALSE(icon->ActiveSelf());
  EXPECT_FALSE(Feature("tab").newIconVisible);
  EXPECT_FALSE(Feature("tab").hasBeenUnlockedPreviously);

  EventManager::TriggerEvent(Event::OnResetGame);
  EXPECT_FALSE(content->ActiveSelf());
  EXPECT_TRUE(locked->ActiveSelf());
}

TEST_F(FeatureControllerTest, PanelMarksItsFeatureSeenAndIgnoresAnnouncements) {
  auto& panel = scene.CreateObject("Unlock Panel").AddComponent<FeatureUnlockPanelController>();
  // Calling this with no feature assigned must be harmless.
  panel.MarkFeatureUnlockedPreviously();  // nothing to mark yet
  panel.featureToMarkPreviouslyUnlocked = &Feature("panel");
  redoubtLevel.RuntimeValue = 9;
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  // Panel has just been unlocked and announced, but only the explicit call marks it as seen. After
  // that the feature reports that no marker should be shown, although it is still unlocked.
  EXPECT_FALSE(Feature("panel").hasBeenUnlockedPreviously);
  panel.MarkFeatureUnlockedPreviously();
  EXPECT_TRUE(Feature("panel").hasBeenUnlockedPreviously);
  EXPECT_FALSE(Feature("panel").ShouldNewIconBeShown());
}

}  // namespace
}  // namespace redoubt
