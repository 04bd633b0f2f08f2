#include "battle/redoubt/RedoubtLevelBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "core/BoolVariable.h"
#include "core/DoubleVariable.h"
#include "core/EventManager.h"
#include "core/IntVariable.h"
#include "core/interfaces/IAnalytics.h"
#include "progression/currency/CurrencyData.h"

namespace redoubt {

namespace {

constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();

int Value(const IntVariable* variable) { return variable ? variable->RuntimeValue : 0; }

}  // namespace

int LevelHealthBonus(const IntInputFormula& increase, int level) {
  std::int64_t sum = 0;
  for (int i = 1; i <= level; ++i) {
    const double step = std::trunc(increase.GetResult(i - 1));
    if (std::isnan(step)) continue;
    // One step beyond the int range is held at its end, as the sum is.
    sum += static_cast<std::int64_t>(std::clamp(step, static_cast<double>(kIntMin), static_cast<double>(kIntMax)));
    if (sum >= kIntMax) return static_cast<int>(kIntMax);
    if (sum <= kIntMin) return static_cast<int>(kIntMin);
  }
  return static_cast<int>(sum);
}

RedoubtLevelBehavior::RedoubtLevelBehavior(const Definition& definition)
    : redoubtLevel(definition.redoubtLevel),
      maxRedoubtLevelAllTime(definition.maxRedoubtLevelAllTime),
      redoubtMaxHealthFromLevelups(definition.redoubtMaxHealthFromLevelups),
      redoubtExperience(definition.redoubtExperience),
      redoubtExperienceToReachNextLevel(definition.redoubtExperienceToReachNextLevel),
      doubleResources(definition.doubleResources),
      money(definition.money),
      experienceToReachNextLevel(definition.experienceToReachNextLevel),
      levelUpMoneyReward(definition.levelUpMoneyReward),
      levelUpMaxHealthIncrease(definition.levelUpMaxHealthIncrease),
      analytics(definition.analytics) {}

void RedoubtLevelBehavior::OnCreated() {
  subscriptions.Listen<&RedoubtLevelBehavior::OnRedoubtGainedExperience>(Event::OnRedoubtGainedExperience,
                                                                        onRedoubtGainedExperienceListener, this);
  subscriptions.Listen<&RedoubtLevelBehavior::OnLoadGameFinished>(Event::OnLoadGameFinished,
                                                                 onLoadGameFinishedListener, this);
}

void RedoubtLevelBehavior::OnEnabled() { subscriptions.StartListening(); }

void RedoubtLevelBehavior::OnDisabled() { subscriptions.StopListening(); }

int RedoubtLevelBehavior::Level() const { return Value(redoubtLevel); }

double RedoubtLevelBehavior::Experience() const { return redoubtExperience ? redoubtExperience->RuntimeValue : 0.0; }

double RedoubtLevelBehavior::Requirement(int level) const {
  return experienceToReachNextLevel ? experienceToReachNextLevel->GetResult(level) : 0.0;
}

void RedoubtLevelBehavior::ComputeRequirement() {
  if (redoubtExperienceToReachNextLevel && experienceToReachNextLevel) {
    redoubtExperienceToReachNextLevel->RuntimeValue = experienceToReachNextLevel->GetResult(Value(redoubtLevel));
  }
}

void RedoubtLevelBehavior::OnRedoubtGainedExperience(const EventParam& param) {
  const auto* gained = param.TryGet<double>(0);
  if (!gained || !redoubtExperience) return;
  redoubtExperience->RuntimeValue += *gained;
  onRedoubtExperienceChanged.Set(0, *gained);
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged, onRedoubtExperienceChanged);
}

void RedoubtLevelBehavior::OnLoadGameFinished(const EventParam&) { ApplyEarnedRewards(); }

bool RedoubtLevelBehavior::EnoughExperienceToLevelUp() {
  if (!redoubtExperience || !redoubtExperienceToReachNextLevel || Level() == kIntMax) return false;
  return redoubtExperience->RuntimeValue >= redoubtExperienceToReachNextLevel->RuntimeValue;
}

int AffordableLevels(const IntInputFormula* experienceToReachNextLevel, int level, double experience) {
  int n = 0;
  if (!experienceToReachNextLevel || !std::isfinite(experience)) return 0;
  while (level < kIntMax) {
    const double requirement = experienceToReachNextLevel->GetResult(level);
    if (!(requirement > 0.0) || experience < requirement) break;
    experience -= requirement;
    ++n;
    ++level;
  }
  return n;
}

int RedoubtLevelBehavior::EnoughExperienceToLevelUpTimes() {
  levelUpsAvailable = AffordableLevels(experienceToReachNextLevel, Level(), Experience());
  return levelUpsAvailable;
}

void RedoubtLevelBehavior::LevelUp() {
  if (!redoubtLevel || Level() == kIntMax) return;
  if (redoubtExperience && redoubtExperienceToReachNextLevel) {
    redoubtExperience->RuntimeValue -= redoubtExperienceToReachNextLevel->RuntimeValue;
  }
  redoubtLevel->RuntimeValue += 1;
  const int level = Level();
  EventManager::TriggerEvent(Event::OnStatChanged,
                             EventParam(std::vector<EventValue>{std::string("Redoubt Levels Gained"), std::int32_t{1},
                                                                StatOperation::Add}));
  if (maxRedoubtLevelAllTime && maxRedoubtLevelAllTime->RuntimeValue < level) maxRedoubtLevelAllTime->RuntimeValue = level;
  UpdateExperienceToReachNextLevel();
  ApplyLevelUpBonuses();
  EventManager::TriggerEvent(Event::OnRedoubtLevelChanged, EventParam(EventValue{std::int32_t{level}}));
  EventManager::TriggerEvent(Event::OnFeatureUnlockProgressed);
  if (analytics) analytics->CustomEvent("Redoubt Level Reached", "level", level);
}

void RedoubtLevelBehavior::ApplyLevelUpBonuses() {
  double reward = levelUpMoneyReward ? levelUpMoneyReward->GetResult(Level()) : 0.0;
  if (doubleResources && doubleResources->RuntimeValue) reward *= 2.0;
  if (money && money->Value()) {
    money->Value()->RuntimeValue += reward;
    EventManager::TriggerEvent(Event::OnCurrencyValueChanged, EventParam(EventValue{static_cast<DataAsset*>(money)}));
  }
  EventManager::TriggerEvent(Event::OnStatChanged, EventParam(std::vector<EventValue>{std::string("Money Collected"),
                                                                                     reward, StatOperation::Add}));
  ApplyEarnedRewards();
  EventManager::TriggerEvent(Event::OnRedoubtMaxHealthChanged);
}

void RedoubtLevelBehavior::ApplyEarnedRewards() {
  if (redoubtMaxHealthFromLevelups && levelUpMaxHealthIncrease) {
    redoubtMaxHealthFromLevelups->RuntimeValue = LevelHealthBonus(*levelUpMaxHealthIncrease, Level());
  }
  EventManager::TriggerEvent(Event::OnRedoubtMaxHealthChanged);
}

void RedoubtLevelBehavior::UpdateExperienceToReachNextLevel() {
  ComputeRequirement();
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged, EventParam(EventValue{std::int32_t{0}}));
}

void RedoubtLevelBehavior::ResetLevelAndExperience() {
  if (redoubtLevel) redoubtLevel->RuntimeValue = redoubtLevel->InitialValue;
  if (redoubtExperience) redoubtExperience->RuntimeValue = redoubtExperience->InitialValue;
  ComputeRequirement();
  EventManager::TriggerEvent(Event::OnRedoubtExperienceChanged, EventParam(EventValue{std::int32_t{0}}));
  EventManager::TriggerEvent(Event::OnRedoubtLevelChanged, EventParam(EventValue{std::int32_t{Value(redoubtLevel)}}));
}

}  // namespace redoubt
