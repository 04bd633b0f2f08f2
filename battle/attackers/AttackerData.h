#pragma once
// One kind of attacker as authored: looks, base numbers before wave scaling, the three
// behaviours, the waves of the cycle it may be chosen for, its loot and its kill counter.
// Nothing changes these fields at run time; the modifiers are shared values others change.

#include <cstdint>
#include <string>
#include <vector>

#include "core/DataAsset.h"
#include "platform/Sprite.h"

namespace redoubt {

class AttackBehaviorData;
class DefenseBehaviorData;
class DoubleVariable;
class FloatVariable;
class IntVariable;
class ItemData;
class MovementBehaviorData;

enum class AttackerType : std::int32_t { Regular = 0, Boss = 1 };

class AttackerData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const std::string& AttackerName() const { return attackerName; }
  AttackerType Type() const { return type; }
  int Health() const { return health; }
  int Damage() const { return damage; }
  float Speed() const { return speed; }
  float Scale() const { return scale; }
  int MinWave() const { return minWave; }
  int MaxWave() const { return maxWave; }
  AttackBehaviorData* AttackBehavior() const { return attackBehavior; }
  DefenseBehaviorData* DefenseBehavior() const { return defenseBehavior; }
  MovementBehaviorData* MovementBehavior() const { return movementBehavior; }
  const std::vector<ItemData*>& LootItemList() const { return lootItemList; }
  DoubleVariable* TimesKilled() const { return timesKilled; }

  // m = moneyDrop + moneyDroppedModifier, then m + globalMoneyDroppedModifier percent of m.
  double MoneyDrop() const;
  // researchResourceDrop + researchResourcesDroppedModifier.
  int ResearchResourceDrop() const;
  // experiencePerKill raised by experienceModifier percent in single precision, then by
  // globalExperienceAwardedModifier percent in double precision.
  double ExperiencePerKill() const;

  std::string attackerName;
  AttackerType type = AttackerType::Regular;
  int health = 1;
  int damage = 1;
  float speed = 1.0f;
  float scale = 1.0f;
  double moneyDrop = 1.0;
  int researchResourceDrop = 1;
  int experiencePerKill = 1;
  Sprite splatDecalSprite;
  Sprite shadowSprite;  // empty name: no shadow
  Sprite imageLibrary;  // the look of the kind; the window draws it from shapes
  IntVariable* damageTakenModifier = nullptr;
  IntVariable* moneyDroppedModifier = nullptr;
  IntVariable* researchResourcesDroppedModifier = nullptr;
  DoubleVariable* globalExperienceAwardedModifier = nullptr;
  DoubleVariable* globalMoneyDroppedModifier = nullptr;
  FloatVariable* experienceModifier = nullptr;
  AttackBehaviorData* attackBehavior = nullptr;
  DefenseBehaviorData* defenseBehavior = nullptr;
  MovementBehaviorData* movementBehavior = nullptr;
  int minWave = 1;
  int maxWave = 1;
  std::vector<ItemData*> lootItemList;
  DoubleVariable* timesKilled = nullptr;
};

}  // namespace redoubt
