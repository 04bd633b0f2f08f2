/*
 * Supplies the boosted cooldown multiplier, or 1, which leaves the cooldown unchanged.
 */
#include "battle/weapons/skills/OverloadSkillData.h"

#include "core/FloatVariable.h"

namespace redoubt {

float OverloadSkillData::BoostValue() const {
  return attackSpeedUp ? attackSpeedUp->RuntimeValue : defaultAttackSpeedModifier;
}

}  // namespace redoubt
