#pragma once
// The skills' module: the skill assets (Gold Rush, Overload) and their list, the manager that
// saves them, and the skill bar above the battlefield with one button per skill, each shown once
// its skill's feature is unlocked.

#include "core/module/GameModule.h"

namespace redoubt {

class SkillModule final : public GameModule {
 public:
  std::string_view Name() const override { return "skills"; }
  std::vector<std::string> ContentFiles() const override { return {"skills.json"}; }
  // GoldRushSkillData, OverloadSkillData: "skillName", "duration", "cooldown",
  // "featureUnlockData", "timesUsed", "activeColor", "coolingDownColor", and "dropIncrease" with
  // "currentCurrentDropIncrease", respectively "attackSpeedUp" with "currentAttackSpeedUp".
  // SkillListData: "skills".
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
