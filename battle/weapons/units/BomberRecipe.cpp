#include "battle/weapons/units/UnitRecipes.h"

#include "core/TemplateLibrary.h"
#include "core/module/ModuleBuild.h"

namespace redoubt {

void RegisterBomberContent(ContentRegistry&) {}

// A stand-in until the bomber is built: an empty object, so the shop's content names a real template.
void RegisterBomberRecipe(ModuleBuild& build) {
  build.templates.Register("Bomber", [](SceneObject&) {});
}

}  // namespace redoubt
