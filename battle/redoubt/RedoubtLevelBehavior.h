#pragma once
// The Redoubt's level and experience, kept and reset here; levelling up is the level panel's.

#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "core/FormulaData.h"
#include "platform/Component.h"

namespace redoubt {

class BoolVariable;
class CurrencyData;
class DoubleVariable;
class IAnalytics;
class IntVariable;

// Level and experience: kills add experience, which waits until the player collects levels
// (each one pays money and raises the maximum health); a run's end puts both back.
class RedoubtLevelBehavior : public Component {
 public:
  struct Definition {
    IntVariable* redoubtLevel = nullptr;
    DoubleVariable* redoubtExperience = nullptr;
    DoubleVariable* redoubtExperienceToReachNextLevel = nullptr;  // may be none
    const IntInputFormula* experienceToReachNextLevel = nullptr;  // may be none
    IntVariable* maxRedoubtLevelAllTime = nullptr;                // may be none
    IntVariable* redoubtMaxHealthFromLevelups = nullptr;          // may be none
    BoolVariable* doubleResources = nullptr;                      // may be none: no doubling
    CurrencyData* money = nullptr;                                // may be none: nothing paid
    const IntInputFormula* levelUpMoneyReward = nullptr;          // may be none
    const IntInputFormula* levelUpMaxHealthIncrease = nullptr;    // may be none
    IAnalytics* analytics = nullptr;                              // may be none
  };

  RedoubtLevelBehavior() = default;
  explicit RedoubtLevelBehavior(const Definition& definition);

  void LevelUp();
  void ApplyLevelUpBonuses();
  void ApplyEarnedRewards();
  // Experience at or above the requirement: the same rule as the count of levels below, so the
  // level-up button shows exactly when there is a level to collect.
  bool EnoughExperienceToLevelUp();
  int EnoughExperienceToLevelUpTimes();
  void UpdateExperienceToReachNextLevel();
  void ResetLevelAndExperience();

  void OnRedoubtGainedExperience(const EventParam& param);
  void OnLoadGameFinished(const EventParam& param);

  // The experience needed to leave `level`; 0 without a formula.
  double Requirement(int level) const;
  int Level() const;
  double Experience() const;

  IntVariable* redoubtLevel = nullptr;
  IntVariable* maxRedoubtLevelAllTime = nullptr;
  IntVariable* redoubtMaxHealthFromLevelups = nullptr;
  DoubleVariable* redoubtExperience = nullptr;
  DoubleVariable* redoubtExperienceToReachNextLevel = nullptr;
  BoolVariable* doubleResources = nullptr;
  CurrencyData* money = nullptr;
  const IntInputFormula* experienceToReachNextLevel = nullptr;
  const IntInputFormula* levelUpMoneyReward = nullptr;
  const IntInputFormula* levelUpMaxHealthIncrease = nullptr;
  IAnalytics* analytics = nullptr;
  int levelUpsAvailable = 0;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ComputeRequirement();

  EventSubscriptions subscriptions;
  EventListener onRedoubtGainedExperienceListener;
  EventListener onLoadGameFinishedListener;
  EventParam onRedoubtExperienceChanged{EventValue{0.0}};
};

// The level bonus to the maximum health: the sum over i = 1..level of the whole part of
// increase(i - 1), held inside the int range (it passes it from about level 655,000 with the
// default step).
int LevelHealthBonus(const IntInputFormula& increase, int level);

// How many levels the experience pays for from `level` on, each taking its requirement out of
// what is left. Experience that no number of levels uses up (infinite, or requirements that are
// not positive) pays for none instead of never ending. Past a few thousand levels the count is
// worked out from summed requirements in bounded time, not walked.
int AffordableLevels(const IntInputFormula* experienceToReachNextLevel, int level, double experience);

}  // namespace redoubt
