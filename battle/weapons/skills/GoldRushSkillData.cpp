/*
 * Supplies the boosted drop multiplier, or a neutral 1 without a variable.
 */
#include "battle/weapons/skills/GoldRushSkillData.h"

#include "core/FloatVariable.h"

namespace redoubt {

float GoldRushSkillData::BoostValue() const { return dropIncrease ? dropIncrease->RuntimeValue : defaultDropModifier; }

}  // namespace redoubt
