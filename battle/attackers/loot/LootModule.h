#pragma once
// The loot module: the loot kind ItemData, the loot templates and the tap and drag pickup.

#include "core/module/GameModule.h"

namespace redoubt {

class LootModule final : public GameModule {
 public:
  std::string_view Name() const override { return "loot"; }
  std::vector<std::string> ContentFiles() const override { return {"loot.json"}; }
  // ItemData: "description", "dropChance", "isStackable", "sprite" (a sprite name), "itemTemplate"
  // (a named template), optional "value" (a CurrencyData), "unlockCondition" (a feature) and
  // "eventToTrigger" (an event name).
  void RegisterContent(ContentRegistry& registry) const override;
  void RegisterTemplates(ModuleBuild& build) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
