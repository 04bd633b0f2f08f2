#pragma once
// Overload: while it runs, the rotating turrets' attack cooldown is multiplied by attackSpeedUp
// (below 1 they fire faster); they read currentAttackSpeedUp.

#include "battle/weapons/skills/SkillData.h"

namespace redoubt {

class OverloadSkillData : public SkillData {
 public:
  static constexpr float defaultAttackSpeedModifier = 1.0f;

  FloatVariable* AttackSpeedUp() const { return attackSpeedUp; }

  FloatVariable* EffectValue() const override { return currentAttackSpeedUp; }
  float BoostValue() const override;
  float DefaultValue() const override { return defaultAttackSpeedModifier; }

  FloatVariable* attackSpeedUp = nullptr;
  FloatVariable* currentAttackSpeedUp = nullptr;
};

}  // namespace redoubt
