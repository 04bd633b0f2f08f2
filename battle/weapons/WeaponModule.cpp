#include "battle/weapons/WeaponModule.h"

#include "core/TemplateLibrary.h"
#include "core/module/ModuleBuild.h"

namespace redoubt {

void WeaponModule::RegisterTemplates(ModuleBuild& build) const {
  // Stand-ins until the units land: empty objects, so that the shop's content names real
  // templates and a misspelt name is already a content error. Each unit's own recipe replaces
  // its stand-in here.
  for (const char* unit : {"Drone", "Bomber", "Tank", "Harvester"}) build.templates.Register(unit, [](SceneObject&) {});
}

}  // namespace redoubt
