#include "battle/attackers/loot/LootPickupController.h"
#include "battle/weapons/units/HarvesterController.h"
#include "battle/weapons/units/HarvesterData.h"
#include "battle/weapons/units/HarvesterMovementBehavior.h"
#include "battle/weapons/units/UnitRecipes.h"
#include "core/BoolVariable.h"
#include "core/FloatVariable.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "platform/CircleArea.h"
#include "platform/NavAgent.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"

namespace redoubt {

namespace {

// Loot is collected once its area (radius 0.2) comes within this of the harvester's centre.
constexpr float kCollectRadius = 0.3f;
// The scoop's mouth, where the vacuum pulls loot to, ahead of the centre along the body's facing.
constexpr Vector3 kVacuumOrigin{0.3f, 0.0f, 0.0f};

// Over the attackers (10) and the splats, under the loot (20) it drives through, so a coin
// being scooped stays in sight.
constexpr int kWheelOrder = 12;
constexpr int kChassisOrder = 13;
constexpr int kTopOrder = 14;

constexpr Color kWheel{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kChassis{0.1f, 0.68f, 0.62f, 1.0f};  // teal: no attacker, loot or turret is
constexpr Color kCabin{0.05f, 0.42f, 0.4f, 1.0f};
constexpr Color kScoop{0.85f, 0.85f, 0.78f, 1.0f};

ShapeRenderer& Shape(SceneObject& object, ShapeKind kind, Vector2 size, Vector2 offset, Color color, int order) {
  ShapeRenderer& shape = object.AddComponent<ShapeRenderer>(kind, size, color, order);
  shape.offset = offset;
  return shape;
}

// A low four-wheeled cart seen from above, facing +x: wheels at the corners, the teal hull, a
// dark cabin at the back and a pale, notched scoop across the front.
void DrawBody(SceneObject& body) {
  for (const Vector2 wheel : {Vector2{0.15f, 0.19f}, Vector2{0.15f, -0.19f}, Vector2{-0.15f, 0.19f},
                              Vector2{-0.15f, -0.19f}}) {
    Shape(body, ShapeKind::Box, {0.16f, 0.09f}, wheel, kWheel, kWheelOrder);
  }
  Shape(body, ShapeKind::Box, {0.44f, 0.32f}, {0.0f, 0.0f}, kChassis, kChassisOrder);
  Shape(body, ShapeKind::Box, {0.15f, 0.22f}, {-0.1f, 0.0f}, kCabin, kTopOrder);
  Shape(body, ShapeKind::Box, {0.08f, 0.42f}, {0.25f, 0.0f}, kScoop, kTopOrder).pattern = ShapePattern::Segmented;
}

}  // namespace

void RegisterHarvesterContent(ContentRegistry& registry) {
  registry.Register<HarvesterData>("HarvesterData", [](HarvesterData& harvester, ContentReader& reader) {
    harvester.movementSpeed = reader.GetRef<FloatVariable>("movementSpeed");
    harvester.smartAiInstalled = reader.GetRef<BoolVariable>("smartAiInstalled");
    harvester.lootVacuumInstalled = reader.GetRef<BoolVariable>("lootVacuumInstalled");
    harvester.agentRadius = reader.GetFloat("agentRadius", harvester.agentRadius);
    if (!(harvester.agentRadius > 0.0f)) reader.Fail("agentRadius", "must be above 0");
    harvester.acceleration = reader.GetFloat("acceleration", harvester.acceleration);
    if (!(harvester.acceleration > 0.0f)) reader.Fail("acceleration", "must be above 0");
    harvester.stoppingDistance = reader.GetFloat("stoppingDistance", harvester.stoppingDistance);
    if (!(harvester.stoppingDistance >= 0.0f)) reader.Fail("stoppingDistance", "must be 0 or more");
  });
}

void RegisterHarvesterRecipe(ModuleBuild& build) {
  const HarvesterData* data = build.content.Find<HarvesterData>("harvester");
  build.templates.Register("Harvester", [data](SceneObject& object) {
    object.SetLayer(LootPickupController::collectorLayer);
    object.AddComponent<CircleArea>(kCollectRadius);
    NavAgentDefinition driving;
    if (data) {
      if (data->movementSpeed) driving.speed = data->movementSpeed->RuntimeValue;
      driving.acceleration = data->acceleration;
      driving.radius = data->agentRadius;
      driving.stoppingDistance = data->stoppingDistance;
    }
    auto& agent = object.AddComponent<NavAgent>(driving);
    SceneObject& body = object.GetScene().CreateObject("Body", &object);
    DrawBody(body);
    SceneObject& vacuumOrigin = object.GetScene().CreateObject("Vacuum Origin", &body);
    vacuumOrigin.SetLocalPosition(kVacuumOrigin);
    auto& movement = object.AddComponent<HarvesterMovementBehavior>(HarvesterMovementBehavior::Definition{
        .movementSpeed = data ? data->movementSpeed : nullptr,
        .smartAiInstalled = data ? data->smartAiInstalled : nullptr,
        .lootVacuumInstalled = data ? data->lootVacuumInstalled : nullptr,
        .agent = &agent,
        .vacuumOrigin = &vacuumOrigin});
    object.AddComponent<HarvesterController>(
        HarvesterController::Definition{.baseObject = &body, .harvesterMovementController = &movement});
  });
}

}  // namespace redoubt
