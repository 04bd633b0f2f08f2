#pragma once
// The parts of the Redoubt that its controller drives: health with repair, level and experience
// (kept and reset here; levelling up is the level panel's), animation, sound, saving and the
// damage look. Each is a component on the Redoubt's object.

#include <cstdint>
#include <memory>

#include "battle/combat/Damage.h"
#include "battle/combat/SpriteSlot.h"
#include "core/EventListener.h"
#include "core/EventParam.h"
#include "core/EventSubscriptions.h"
#include "core/FormulaData.h"
#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/HandlerList.h"
#include "platform/Sprite.h"

namespace redoubt {

class Animator;
class BoolVariable;
class Clock;
class CurrencyData;
class IAnalytics;
class DoubleVariable;
class FloatVariable;
class IntVariable;
class SceneObject;
class SoundData;

class RedoubtHealthBehavior : public Component {
 public:
  struct Definition {
    IntVariable* health = nullptr;
    IntVariable* maxHealth = nullptr;
    IntVariable* maxHealthFromLevelups = nullptr;  // may be none
    IntVariable* maxHealthFromUpgrades = nullptr;  // may be none
    FloatVariable* autoRepair = nullptr;           // may be none: no repair
    float healthRegenerationRate = 1.0f;
    const Clock* clock = nullptr;  // the wall clock, for the repairs while away
  };

  RedoubtHealthBehavior() = default;
  explicit RedoubtHealthBehavior(const Definition& definition);

  int Health() const;
  // Stores, announces [health, maximum], and tells the destroyed listeners when at or below 0.
  void Health(int value);
  // The base maximum plus levels plus upgrades; a sum beyond the int range stops at its end.
  int MaxHealth() const;
  void MaxHealth(int value);
  float AutoRepair() const;

  void RegenerateHealth(float deltaTime);
  void ResetHealth();

  void OnOfflineProgressLoaded(const EventParam& param);
  void OnRedoubtMaxHealthChanged(const EventParam& param);

  IntVariable* health = nullptr;
  IntVariable* maxHealth = nullptr;
  IntVariable* maxHealthFromLevelups = nullptr;
  IntVariable* maxHealthFromUpgrades = nullptr;
  FloatVariable* autoRepair = nullptr;
  float healthRegenerationRate = 1.0f;
  float regeneratedHealth = 0.0f;
  EventParam onRedoubtHealthChanged{std::vector<EventValue>{std::int32_t{0}, std::int32_t{0}}};
  float timeElapsed = 0.0f;
  HandlerList<> redoubtDestroyedDelegate;
  const Clock* clock = nullptr;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onOfflineProgressLoadedListener;
  EventListener onRedoubtMaxHealthChangedListener;
};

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
// not positive) pays for none instead of never ending.
int AffordableLevels(const IntInputFormula* experienceToReachNextLevel, int level, double experience);

class RedoubtAnimationBehavior : public Component {
 public:
  struct Definition {
    Animator* redoubtAnimator = nullptr;
  };

  RedoubtAnimationBehavior() = default;
  explicit RedoubtAnimationBehavior(const Definition& definition) : redoubtAnimator(definition.redoubtAnimator) {}

  void RedoubtWasHit();
  void RedoubtDestructed();
  // The end of the destruct animation: the run is over.
  void OnDestructAnimationFinished();
  // Back to standing after a reset, with no hit left pending.
  void ResetAnimation();

  Animator* redoubtAnimator = nullptr;
  std::string animTakeHitParameter = "Take Hit";
  std::string animDestructParameter = "Destruct";
  int animTakeHitID = 0;
  int animDestructID = 0;

 protected:
  void OnCreated() override;

 private:
  int clipEndHandler = 0;
};

class RedoubtAudioBehavior : public Component {
 public:
  struct Definition {
    SoundData* soundData = nullptr;  // may be none
  };

  RedoubtAudioBehavior() = default;
  explicit RedoubtAudioBehavior(const Definition& definition) : soundData(definition.soundData) {}

  void PlayTakeHitSound();

  SoundData* soundData = nullptr;
};

class RedoubtSaveGameBehavior : public Component {
 public:
  struct Definition {
    IntVariable* redoubtHealth = nullptr;
    IntVariable* redoubtShield = nullptr;
    IntVariable* redoubtLevel = nullptr;
    DoubleVariable* redoubtExperience = nullptr;
  };

  RedoubtSaveGameBehavior() = default;
  explicit RedoubtSaveGameBehavior(const Definition& definition)
      : redoubtHealth(definition.redoubtHealth),
        redoubtShield(definition.redoubtShield),
        redoubtLevel(definition.redoubtLevel),
        redoubtExperience(definition.redoubtExperience) {}

  void OnSaveGame(const EventParam& param);
  void OnLoadGame(const EventParam& param);

  IntVariable* redoubtHealth = nullptr;
  IntVariable* redoubtShield = nullptr;
  IntVariable* redoubtLevel = nullptr;
  DoubleVariable* redoubtExperience = nullptr;
  HandlerList<> saveGameLoadedDelegate;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onSaveGameListener;
  EventListener onLoadGameListener;
};

class RedoubtVisualsBehavior : public Component {
 public:
  struct Definition {
    SceneObject* damageTextOrigin = nullptr;
    ShapeRenderer* baseDamageSprite = nullptr;
    Sprite baseDamage1{"Redoubt Damage 1"};
    Sprite baseDamage2{"Redoubt Damage 2"};
    Sprite damageIcon{"Damage Icon"};
    Color damageColor{1.0f, 0.3f, 0.25f, 1.0f};
  };

  RedoubtVisualsBehavior() = default;
  explicit RedoubtVisualsBehavior(const Definition& definition);

  void SpawnFloatingText(const Damage& damageData);
  void OnRedoubtHealthChanged(const EventParam& param);

  SceneObject* damageTextOrigin = nullptr;
  SpriteSlot baseDamageSprite;
  Sprite baseDamage1;
  Sprite baseDamage2;
  Sprite damageIcon;
  Color damageColor;
  EventParam onFloatingTextDispatched;

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  EventSubscriptions subscriptions;
  EventListener onRedoubtHealthChangedListener;
};

// Where a health ratio, worked out in single precision, falls against the double constants
// 0.66 and 0.33: 0 undamaged, 1 medium damage, 2 heavy damage.
int DamageBand(int health, int maxHealth);

}  // namespace redoubt
