/*
 * Turns the units' content into live objects in three steps that depend on each other.
 * RegisterContent teaches the registry how to read the data kinds, RegisterTemplates hands the
 * build to each unit kind's recipe, and Build looks the loaded assets up by name and creates
 * objects from them. Build therefore needs the content loaded first, and within it the navigation
 * field comes before the spawner and the research switches.
 */
#include "battle/weapons/units/UnitModule.h"

#include "battle/weapons/units/NavigationFieldData.h"
#include "battle/weapons/units/ResearchSwitch.h"
#include "battle/weapons/units/UnitRecipes.h"
#include "battle/weapons/units/UnitSpawningController.h"
#include "core/BoolVariable.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "platform/Navigation2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "progression/research/ResearchData.h"
#include "progression/shop/PurchaseListData.h"

namespace redoubt {

namespace {

// The spawner and the point where bought units appear.
void BuildSpawner(ModuleBuild& build) {
  const UnitSpawnerData* spawner = build.Require<UnitSpawnerData>("unitSpawner");
  // Checked before the pointer is used, so a missing "unitSpawner" asset creates neither object.
  if (!build.Ok()) return;
  SceneObject& spawnPoint = build.CreateObject("Unit Spawn Point");
  spawnPoint.SetPosition({spawner->spawnPoint.x, spawner->spawnPoint.y, 0.0f});
  spawnPoint.SetRotation(spawner->spawnRotation);
  // The spawner keeps the addresses of the spawn point and of the template library, not copies, so
  // both must outlive the component.
  build.CreateObject("Unit Spawner").AddComponent<UnitSpawningController>(UnitSpawningController::Definition{
      .purchaseList = spawner->purchaseList, .spawnPoint = &spawnPoint, .templates = &build.templates});
}

}  // namespace

void UnitModule::RegisterContent(ContentRegistry& registry) const {
  registry.Register<NavigationFieldData>("NavigationFieldData", [](NavigationFieldData& field, ContentReader& reader) {
    // Each field's present value is handed over as the fallback, so a key left out of the content
    // keeps the default of the data type.
    field.halfSize = reader.GetFloat("halfSize", field.halfSize);
    field.redoubtRadius = reader.GetFloat("redoubtRadius", field.redoubtRadius);
    field.agentRadius = reader.GetFloat("agentRadius", field.agentRadius);
    field.stepRate = reader.GetFloat("stepRate", field.stepRate);
  });
  registry.Register<ResearchSwitchData>("ResearchSwitchData", [](ResearchSwitchData& option, ContentReader& reader) {
    option.research = reader.GetRef<ResearchData>("research");
    option.installed = reader.GetRef<BoolVariable>("installed");
  });
  registry.Register<UnitSpawnerData>("UnitSpawnerData", [](UnitSpawnerData& spawner, ContentReader& reader) {
    spawner.purchaseList = reader.GetRefList<PurchaseListData>("purchaseList");
    const std::vector<float> point = reader.GetFloatList("spawnPoint", {spawner.spawnPoint.x, spawner.spawnPoint.y});
    // The fallback has two numbers and passes this test, so leaving the key out is valid and keeps
    // (0, -1.2). A list of one or three numbers is reported, and the point stays unchanged.
    if (point.size() == 2) {
      spawner.spawnPoint = {point[0], point[1]};
    } else {
      reader.Fail("spawnPoint", "must be a list of two numbers, x and y");
    }
    spawner.spawnRotation = reader.GetFloat("spawnRotation", spawner.spawnRotation);
  });
  RegisterDroneContent(registry);
  RegisterTankContent(registry);
  RegisterBomberContent(registry);
  RegisterHarvesterContent(registry);
}

void UnitModule::RegisterTemplates(ModuleBuild& build) const {
  RegisterDroneRecipe(build);
  RegisterTankRecipe(build);
  RegisterBomberRecipe(build);
  RegisterHarvesterRecipe(build);
}

void UnitModule::Build(SceneStage stage, ModuleBuild& build) const {
  if (stage != SceneStage::Managers) return;
  // The walkable ground is made once, before any unit can be bought or loaded.
  const NavigationFieldData* field = build.Require<NavigationFieldData>("battlefieldNavigation");
  if (!build.Ok()) return;
  NavigationFieldDefinition definition;
  definition.halfSize = field->halfSize;
  // The Redoubt is the one obstacle, a circle at the origin. The agent radius is passed
  // separately, not added to this radius.
  definition.obstacles = {NavObstacle{.center = {0.0f, 0.0f}, .radius = field->redoubtRadius}};
  definition.agentRadius = field->agentRadius;
  definition.stepRate = field->stepRate;
  // A failure is recorded without returning, so BuildSpawner is still called and makes its own
  // check of the build.
  if (!build.scene.Navigation().Build(definition)) {
    build.AddProblem("units.json: asset \"battlefieldNavigation\" (NavigationFieldData) leaves no ground to drive on");
  }
  BuildSpawner(build);
  // The options a player installs in the units by research.
  const std::vector<ResearchSwitchData*> options = build.content.All<ResearchSwitchData>();
  // Without options the holder object is not created either.
  if (options.empty()) return;
  SceneObject& switches = build.CreateObject("Unit Options");
  for (const ResearchSwitchData* option : options) {
    // All switches sit on the one object, one component per option, so three options give three
    // ResearchSwitch components.
    switches.AddComponent<ResearchSwitch>(ResearchSwitch::Definition{.research = option->research, .installed = option->installed});
  }
}

}  // namespace redoubt
