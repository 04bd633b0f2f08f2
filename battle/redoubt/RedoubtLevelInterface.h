/*
 * Declares three scene components that put the Redoubt's level on screen, each set up from a
 * nested Definition of pointers. The module's builder fills one Definition per component, and the
 * same level and experience variables go to both the panel and the bar. A press of the level-up
 * button enters LevelingController, which holds the panel's controller and the Redoubt's level
 * behaviour, while the panel's two buttons call the panel's collecting methods directly.
 * LevelingController and ExperienceSliderController take their news through event handlers; the
 * panel has no such handlers and acts when it is called.
 */
#pragma once
// What the player sees of the Redoubt's level: the level-up button, which appears once a level
// can be collected; the level-up panel, which shows the coming levels and the reward and
// collects one level or all earned ones; and the experience bar with the level.

#include <array>
#include <string>
#include <vector>

#include "core/EventListener.h"
#include "core/EventSubscriptions.h"
#include "core/FormulaData.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"

namespace redoubt {

// Forward declarations are enough here because the header only holds pointers to these types. A
// source file that calls their methods has to include their own headers.
class BoolVariable;
class DoubleVariable;
class FeatureUnlockData;
class IWindows;
class IntVariable;
class RedoubtLevelBehavior;
class SceneObject;
class Slider;
class Text;

class LevelUpPanelController : public Component {
 public:
  // Five numbers have four gaps between them, so there is one bar fewer than there are numbers.
  // Change both together, because the builder puts a bar after each number except the last.
  static constexpr int numberOfLevelNumbers = 5;
  static constexpr int numberOfProgressBars = 4;

  // Every pointer defaults to null, so a scene may fill in only a part of this struct. The objects
  // belong to the scene and the content, and nothing here frees them.
  struct Definition {
    std::array<Text*, numberOfLevelNumbers> experienceBarText{};
    std::array<Slider*, numberOfProgressBars> experienceBarSliders{};
    Text* titleText = nullptr;
    Text* descriptionText = nullptr;
    SceneObject* currentPositionIndicator = nullptr;
    SceneObject* featureUnlockBlock = nullptr;  // its first child holds a text
    IntVariable* redoubtLevel = nullptr;
    DoubleVariable* redoubtExperience = nullptr;
    BoolVariable* doubleResources = nullptr;  // may be none
    // The window's content (the first child of this controller's object) and the protocol that
    // closes it; without the protocol (a partial scene) closing hides the content at once.
    SceneObject* panelController = nullptr;
    // May be null: the builder passes on whatever link it has, without checking it.
    IWindows* windows = nullptr;
    // Receives every feature found in the content, so picking out those that matter for a level is
    // left to the panel.
    std::vector<const FeatureUnlockData*> unlockableFeatures;
    SceneObject* levelUpAllButton = nullptr;
    Text* levelUpAllButtonText = nullptr;
    // The three formulas are held through their common base, which takes an integer. The panel
    // needs formulas and not just current values because it also shows levels that have not been
    // reached yet.
    const IntInputFormula* experienceToReachNextLevel = nullptr;
    const IntInputFormula* levelUpMoneyReward = nullptr;
    const IntInputFormula* levelUpMaxHealthIncrease = nullptr;
  };

  LevelUpPanelController() = default;
  explicit LevelUpPanelController(const Definition& definition);

  void OpenPanel();
  void CollectReward();
  void CollectRewardForAllEarnedLevels();
  // Whether the panel's window is showing.
  bool WindowShown() const;

  std::array<Text*, numberOfLevelNumbers> experienceBarText{};
  std::array<Slider*, numberOfProgressBars> experienceBarSliders{};
  Text* titleText = nullptr;
  Text* descriptionText = nullptr;
  SceneObject* currentPositionIndicator = nullptr;
  SceneObject* featureUnlockBlock = nullptr;
  IntVariable* redoubtLevel = nullptr;
  DoubleVariable* redoubtExperience = nullptr;
  BoolVariable* doubleResources = nullptr;
  SceneObject* panelController = nullptr;
  IWindows* windows = nullptr;
  std::vector<const FeatureUnlockData*> unlockableFeatures;
  SceneObject* levelUpAllButton = nullptr;
  Text* levelUpAllButtonText = nullptr;
  const IntInputFormula* experienceToReachNextLevel = nullptr;
  const IntInputFormula* levelUpMoneyReward = nullptr;
  const IntInputFormula* levelUpMaxHealthIncrease = nullptr;
  bool rewardCollected = false;
  std::string descriptionTextString;
  int levelUpsAvailable = 0;
  HandlerList<> onRedoubtLevelUpDelegate;

 private:
  void FillPanel();
  void ClosePanel();
  void RebuildLayoutNextFrame();
  TimedRoutine RebuildLayout();
  int Level() const;
  double Experience() const;
  double Requirement(int level) const;
  bool Doubled() const;
};

class LevelingController : public Component {
 public:
  struct Definition {
    SceneObject* levelUpButton = nullptr;
    Text* levelUpButtonText = nullptr;
    // Has to be built before this component, since its address goes into the Definition.
    LevelUpPanelController* levelUpPanelController = nullptr;
    RedoubtLevelBehavior* redoubtLevelBehavior = nullptr;
  };

  LevelingController() = default;
  explicit LevelingController(const Definition& definition);

  // The level-up button's action.
  void LevelUp();

  void OnRedoubtExperienceChanged(const EventParam& param);
  void OnLoadGameFinished(const EventParam& param);
  void OnResetGame(const EventParam& param);

  SceneObject* levelUpButton = nullptr;
  Text* levelUpButtonText = nullptr;
  LevelUpPanelController* levelUpPanelController = nullptr;
  RedoubtLevelBehavior* redoubtLevelBehavior = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void RefreshButton();

  EventSubscriptions subscriptions;
  EventListener onRedoubtExperienceChangedListener;
  EventListener onLoadGameFinishedListener;
  EventListener onResetGameListener;
  HandlerList<>::Id levelUpHandler = 0;
};

class ExperienceSliderController : public Component {
 public:
  struct Definition {
    IntVariable* redoubtLevel = nullptr;
    DoubleVariable* redoubtExperience = nullptr;
    // A variable with the current requirement, where the panel takes a formula: the bar shows just
    // the present level, so one shared value is enough.
    DoubleVariable* redoubtExperienceToReachNextLevel = nullptr;
    Text* levelText = nullptr;
    Slider* experienceSlider = nullptr;  // 0 to 1
  };

  ExperienceSliderController() = default;
  explicit ExperienceSliderController(const Definition& definition);

  void OnRedoubtExperienceChanged(const EventParam& param);
  void OnRedoubtLevelChanged(const EventParam& param);
  void OnLoadGameFinished(const EventParam& param);

  IntVariable* redoubtLevel = nullptr;
  DoubleVariable* redoubtExperience = nullptr;
  DoubleVariable* redoubtExperienceToReachNextLevel = nullptr;
  Text* levelText = nullptr;
  Slider* experienceSlider = nullptr;
  float newSliderValue = 0.0f;
  float t = 1.0f;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void Update(float deltaTime) override;

 private:
  void ShowLevel();

  EventSubscriptions subscriptions;
  EventListener onRedoubtExperienceChangedListener;
  EventListener onRedoubtLevelChangedListener;
  EventListener onLoadGameFinishedListener;
};

}  // namespace redoubt
