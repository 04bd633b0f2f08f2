#include "battle/weapons/units/UnitRecipes.h"

#include "core/TemplateLibrary.h"
#include "core/module/ModuleBuild.h"

namespace redoubt {

void RegisterDroneContent(ContentRegistry&) {}

// A stand-in until the drone is built: an empty object, so the shop's content names a real template.
void RegisterDroneRecipe(ModuleBuild& build) {
  build.templates.Register("Drone", [](SceneObject&) {});
}

}  // namespace redoubt
