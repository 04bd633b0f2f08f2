#pragma once
// The attackers' module: the loot kind ItemData, and the wave manager the session starts. Until
// waves are built, a stand-in takes the wave manager's place and reports each call in the log.

#include "core/module/GameModule.h"

namespace redoubt {

class AttackerModule final : public GameModule {
 public:
  std::string_view Name() const override { return "attackers"; }
  // ItemData: "description", "dropChance", "isStackable", "sprite" (a sprite name), "itemTemplate"
  // (a named template), optional "value" (a CurrencyData), "unlockCondition" (a feature) and
  // "eventToTrigger" (an event name).
  void RegisterContent(ContentRegistry& registry) const override;
  void Build(SceneStage stage, ModuleBuild& build) const override;
};

}  // namespace redoubt
