#pragma once
// Each kind of support unit brings its own content kinds and its own template recipe, named as
// the shop's content refers to it ("Drone", "Bomber", "Tank", "Harvester"). The units' module
// calls these in order; each is defined beside its kind.

namespace redoubt {

class ContentRegistry;
class ModuleBuild;

void RegisterDroneContent(ContentRegistry& registry);
void RegisterDroneRecipe(ModuleBuild& build);
void RegisterTankContent(ContentRegistry& registry);
void RegisterTankRecipe(ModuleBuild& build);
void RegisterBomberContent(ContentRegistry& registry);
void RegisterBomberRecipe(ModuleBuild& build);
void RegisterHarvesterContent(ContentRegistry& registry);
void RegisterHarvesterRecipe(ModuleBuild& build);

}  // namespace redoubt
