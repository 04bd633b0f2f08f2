#pragma once
// The level-up panel: shows the coming levels and the reward and collects one level or all
// earned ones.

#include <array>
#include <string>
#include <vector>

#include "core/FormulaData.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"

namespace redoubt {

class BoolVariable;
class DoubleVariable;
class FeatureUnlockData;
class IWindows;
class IntVariable;
class SceneObject;
class Slider;
class Text;

class LevelUpPanelController : public Component {
 public:
  static constexpr int numberOfLevelNumbers = 5;
  static constexpr int numberOfProgressBars = 4;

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
    IWindows* windows = nullptr;
    std::vector<const FeatureUnlockData*> unlockableFeatures;
    SceneObject* levelUpAllButton = nullptr;
    Text* levelUpAllButtonText = nullptr;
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

}  // namespace redoubt
