#include "battle/weapons/units/UnitRecipes.h"

#include "core/TemplateLibrary.h"
#include "core/module/ModuleBuild.h"

namespace redoubt {

void RegisterTankContent(ContentRegistry&) {}

// A stand-in until the tank is built: an empty object, so the shop's content names a real template.
void RegisterTankRecipe(ModuleBuild& build) {
  build.templates.Register("Tank", [](SceneObject&) {});
}

}  // namespace redoubt
