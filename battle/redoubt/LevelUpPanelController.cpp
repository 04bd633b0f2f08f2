/*
 * Fills the level-up window and collects its rewards. OpenPanel arms collection and calls
 * FillPanel, which derives every number, bar and text from the current level and experience. The
 * two collect methods pay nothing themselves: they invoke onRedoubtLevelUpDelegate once per level
 * and read level and experience again afterwards, so its handlers must have updated both by the
 * time Invoke returns. rewardCollected then blocks further collection until the window is opened
 * again.
 */
#include "battle/redoubt/LevelUpPanelController.h"

#include <algorithm>
#include <cmath>

#include "battle/redoubt/RedoubtLevelBehavior.h"
#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/NumberFormatter.h"
#include "core/interfaces/IWindows.h"
#include "platform/SceneObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/features/FeatureUnlockData.h"
#include "progression/features/UnlockConditionInt.h"

namespace redoubt {

namespace {

// A whole number as the panel shows it, without the double's fraction digits.
std::string PlainNumber(double value) {
  // Infinity and NaN have no long long value and converting them is undefined, so they go to the
  // formatter instead.
  if (!std::isfinite(value)) return NumberFormatter::FormatBigNumber(value, true);
  return std::to_string(static_cast<long long>(std::trunc(value)));
}

}  // namespace

LevelUpPanelController::LevelUpPanelController(const Definition& definition)
    : experienceBarText(definition.experienceBarText),
      experienceBarSliders(definition.experienceBarSliders),
      titleText(definition.titleText),
      descriptionText(definition.descriptionText),
      currentPositionIndicator(definition.currentPositionIndicator),
      featureUnlockBlock(definition.featureUnlockBlock),
      redoubtLevel(definition.redoubtLevel),
      redoubtExperience(definition.redoubtExperience),
      doubleResources(definition.doubleResources),
      panelController(definition.panelController),
      windows(definition.windows),
      unlockableFeatures(definition.unlockableFeatures),
      levelUpAllButton(definition.levelUpAllButton),
      levelUpAllButtonText(definition.levelUpAllButtonText),
      experienceToReachNextLevel(definition.experienceToReachNextLevel),
      levelUpMoneyReward(definition.levelUpMoneyReward),
      levelUpMaxHealthIncrease(definition.levelUpMaxHealthIncrease) {}

int LevelUpPanelController::Level() const { return redoubtLevel ? redoubtLevel->RuntimeValue : 0; }

double LevelUpPanelController::Experience() const { return redoubtExperience ? redoubtExperience->RuntimeValue : 0.0; }

// Requirement(n) is the experience needed to go from level n to n + 1; with no behaviour set it is
// 0.
double LevelUpPanelController::Requirement(int level) const {
  return experienceToReachNextLevel ? experienceToReachNextLevel->GetResult(level) : 0.0;
}

bool LevelUpPanelController::Doubled() const { return doubleResources && doubleResources->RuntimeValue; }

bool LevelUpPanelController::WindowShown() const { return panelController && panelController->ActiveSelf(); }

void LevelUpPanelController::OpenPanel() {
  // Arms collection again; without this, a window collected once would ignore its buttons on the
  // next opening.
  rewardCollected = false;
  FillPanel();
  EventManager::TriggerEvent(Event::OnUiWindowOpened, EventParam(EventValue{&Object()}));
}

void LevelUpPanelController::FillPanel() {
  const int level = Level();
  if (titleText) titleText->SetText("Redoubt level " + std::to_string(static_cast<long long>(level) + 1) + " reached!");

  // The first level shows the five from 1; later ones start one below the current level.
  const int first = level == 1 ? 1 : level - 1;
  // At level 7 the row starts at 6, so the current level is the second number and the next one, 8,
  // the third.
  for (int k = 0; k < numberOfLevelNumbers; ++k) {
    if (experienceBarText[k]) experienceBarText[k]->SetText(std::to_string(static_cast<long long>(first) + k));
  }
  // x is the experience not yet used up by earlier bars. With 250 experience and requirements of
  // 100 and 200, the first bar uses 100 and passes 150 on, so the second shows 0.75.
  double x = Experience();
  for (int k = 0; k < numberOfProgressBars; ++k) {
    const long long shown = static_cast<long long>(first) + k + 1;
    Slider* bar = experienceBarSliders[k];
    if (level < shown) {
      // The bar that ends at a number is filled by the requirement of the level before it: the bar
      // to 8 uses Requirement(7).
      const double requirement = Requirement(static_cast<int>(shown - 1));
      if (bar) bar->SetValueWithoutNotify(static_cast<float>(x / requirement));
      // Held at 0 so that the bars after the first unfinished one show empty, not negative.
      x = std::max(0.0, x - requirement);
    } else if (bar) {
      bar->SetValueWithoutNotify(1.0f);
    }
    if (shown == static_cast<long long>(level) + 1) {
      // Bar k runs from number k to number k + 1, so the level about to be reached stands at its
      // right end.
      Text* reached = experienceBarText[k + 1];
      if (currentPositionIndicator && reached) {
        currentPositionIndicator->SetParent(reached->Object().Parent(), false);
        // The offset is relative to the parent, so it is set after the move to the new one.
        currentPositionIndicator->SetLocalPosition({0.0f, -80.0f, 0.0f});
      }
      // Every number is sized again, because a refill after a collected level must shrink the one
      // enlarged before.
      for (Text* number : experienceBarText) {
        if (number) number->SetFontSize(number == reached ? 48.0f : 36.0f);
      }
    }
  }

  // The money is looked up by the level about to be reached and the health gain by the current
  // one: 8 and 7 at level 7. Doubling touches the money alone.
  double reward = levelUpMoneyReward ? levelUpMoneyReward->GetResult(level + 1) : 0.0;
  if (Doubled()) reward *= 2.0;
  const double health = levelUpMaxHealthIncrease ? levelUpMaxHealthIncrease->GetResult(level) : 0.0;
  descriptionTextString = "<b>Reward:</b>\nMoney";
  if (Doubled()) descriptionTextString += " (x2)";
  descriptionTextString += ": <sprite=\"CurrencyIcons\" name=\"Gold Coin\"> <color=yellow>" +
                           NumberFormatter::FormatBigNumber(reward, true) + "</color>\nRedoubt max HP: <color=yellow>+" +
                           PlainNumber(health) + "</color>";
  if (descriptionText) descriptionText->SetText(descriptionTextString);

  if (featureUnlockBlock) {
    // Hidden first, so a refill for the next level does not keep showing the previous level's
    // feature.
    featureUnlockBlock->SetActive(false);
    for (const FeatureUnlockData* feature : unlockableFeatures) {
      // Only a condition over the Redoubt's own level says which level brings the feature.
      const auto* condition = feature ? dynamic_cast<const UnlockConditionInt*>(feature->UnlockCondition()) : nullptr;
      if (!condition || condition->unlockVariable != redoubtLevel || condition->unlockValue != level + 1) continue;
      featureUnlockBlock->SetActive(true);
      // The text belongs to the block's first child; if several features match the level, the last
      // one in the list is shown.
      if (!featureUnlockBlock->Children().empty()) {
        if (Text* text = featureUnlockBlock->Children().front()->GetComponent<Text>()) {
          text->SetText("<color=yellow>Feature unlocked:</color>\n" + feature->Description());
        }
      }
    }
  }

  // Counted afresh on each fill, since collecting a level uses experience. The button for all
  // levels appears from two up; for a single one, CollectReward is enough.
  levelUpsAvailable = AffordableLevels(experienceToReachNextLevel, level, Experience());
  if (levelUpAllButton) levelUpAllButton->SetActive(levelUpsAvailable > 1);
  if (levelUpAllButtonText) levelUpAllButtonText->SetText("Level Up (" + std::to_string(levelUpsAvailable) + ")");
}

void LevelUpPanelController::CollectReward() {
  if (rewardCollected) return;
  // A level is paid only with the experience for it: a window left open over a change of
  // level or experience (a reset, a collection elsewhere) closes without paying.
  if (Experience() < Requirement(Level())) {
    ClosePanel();
    rewardCollected = true;
    return;
  }
  onRedoubtLevelUpDelegate.Invoke();
  // Read after the delegate has run, so the message and the next check use the new level.
  const int level = Level();
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched,
                             EventParam(EventValue{"Redoubt reached level " + std::to_string(level)}));
  // While the experience covers another level, the window stays open and is refilled for it, with
  // rewardCollected still false. Otherwise it closes and collection is locked.
  if (Experience() < Requirement(level)) {
    ClosePanel();
    rewardCollected = true;
  } else {
    FillPanel();
  }
  RebuildLayoutNextFrame();
}

void LevelUpPanelController::CollectRewardForAllEarnedLevels() {
  if (rewardCollected) return;
  // A level that cannot rise any further ends the loop, as a requirement never met does, and
  // it never runs past the levels the experience was counted to pay for: experience that no
  // number of levels uses up (infinite) pays for none.
  int before = Level();
  // The count is taken once, before the first payment, and only limits the loop; level and
  // experience are read again on each pass. A count of 3 allows at most three calls of the
  // delegate.
  for (int left = AffordableLevels(experienceToReachNextLevel, Level(), Experience());
       left > 0 && Experience() >= Requirement(Level()); --left) {
    onRedoubtLevelUpDelegate.Invoke();
    if (Level() == before) break;
    before = Level();
  }
  // A single message names the final level, however many were collected.
  EventManager::TriggerEvent(Event::OnFloatingMessageDispatched,
                             EventParam(EventValue{"Redoubt reached level " + std::to_string(Level())}));
  ClosePanel();
  rewardCollected = true;
  RebuildLayoutNextFrame();
}

void LevelUpPanelController::ClosePanel() {
  if (!panelController) return;
  // The window manager closes the panel when there is one; otherwise the panel is just switched
  // off.
  if (windows) {
    windows->Close(*panelController);
  } else {
    panelController->SetActive(false);
  }
}

void LevelUpPanelController::RebuildLayoutNextFrame() {
  // Nothing is scheduled while this object is inactive in the hierarchy.
  if (Object().ActiveInHierarchy()) StartRoutine(RebuildLayout());
}

TimedRoutine LevelUpPanelController::RebuildLayout() {
  co_await WaitFrame{};
  // The panel is tested here, after the wait, because the routine resumes a frame later than the
  // call that started it.
  if (panelController) LayoutGroup::MarkForRebuildUnder(*panelController);
}

}  // namespace redoubt
