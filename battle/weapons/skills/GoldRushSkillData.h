#pragma once
// Gold Rush: while it runs, the currency a killed attacker drops is multiplied by dropIncrease
// (the loot pickups read currentCurrentDropIncrease).

#include "battle/weapons/skills/SkillData.h"

namespace redoubt {

class GoldRushSkillData : public SkillData {
 public:
  static constexpr float defaultDropModifier = 1.0f;

  FloatVariable* DropIncrease() const { return dropIncrease; }

  FloatVariable* EffectValue() const override { return currentCurrentDropIncrease; }
  float BoostValue() const override;
  float DefaultValue() const override { return defaultDropModifier; }

  FloatVariable* dropIncrease = nullptr;
  FloatVariable* currentCurrentDropIncrease = nullptr;
};

}  // namespace redoubt
