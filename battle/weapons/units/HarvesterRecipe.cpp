#include "battle/weapons/units/UnitRecipes.h"

#include "core/TemplateLibrary.h"
#include "core/module/ModuleBuild.h"

namespace redoubt {

void RegisterHarvesterContent(ContentRegistry&) {}

// A stand-in until the harvester is built: an empty object, so the shop's content names a real template.
void RegisterHarvesterRecipe(ModuleBuild& build) {
  build.templates.Register("Harvester", [](SceneObject&) {});
}

}  // namespace redoubt
