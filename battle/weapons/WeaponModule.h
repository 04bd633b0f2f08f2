#pragma once
// The weapons' module: the support units the shop sells, as the named templates the shop's
// content refers to ("Drone", "Bomber", "Tank", "Harvester").

#include "core/module/GameModule.h"

namespace redoubt {

class WeaponModule final : public GameModule {
 public:
  std::string_view Name() const override { return "weapons"; }
  void RegisterTemplates(ModuleBuild& build) const override;
};

}  // namespace redoubt
