/*
 * Reads tank content into TankData and registers the "Tank" template that assembles a tank from
 * it. The builder hangs the hull shapes on a child object, puts the navigation agent, movement and
 * controller on the root, and adds the gun as a second child. Hull and gun are therefore siblings
 * and turn independently. Components are added in dependency order, because each later one is
 * handed a pointer to an earlier one.
 */
#include "battle/weapons/units/TankController.h"
#include "battle/weapons/units/TankData.h"
#include "battle/weapons/units/TankMovementBehavior.h"
#include "battle/weapons/units/UnitGunController.h"
#include "battle/weapons/units/UnitRecipes.h"
#include "core/BoolVariable.h"
#include "core/FloatVariable.h"
#include "core/TemplateLibrary.h"
#include "core/content/ContentReader.h"
#include "core/content/ContentRegistry.h"
#include "core/module/ModuleBuild.h"
#include "platform/NavAgent.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"

namespace redoubt {

namespace {

// Drawn over the attackers (10, 11) and under the Redoubt's turret (20) and every shot (35 up).
constexpr int kTrackOrder = 14;
// Above the tracks, because the hull overlaps their inner edges: it reaches 0.16 from the centre
// line, while a track spans 0.12 to 0.26.
constexpr int kHullOrder = 15;
constexpr int kTurretOrder = 16;

const Color kTrackColor{0.16f, 0.18f, 0.12f, 1.0f};
const Color kHullColor{0.36f, 0.45f, 0.22f, 1.0f};
const Color kHullStripeColor{0.86f, 0.7f, 0.2f, 1.0f};
const Color kTurretColor{0.5f, 0.6f, 0.3f, 1.0f};
const Color kBarrelColor{0.24f, 0.28f, 0.18f, 1.0f};

// Each call adds another renderer to the same object, so one object can carry several shapes;
// offset moves a shape within that object's frame.
ShapeRenderer& Shape(SceneObject& object, ShapeKind kind, Vector2 size, Color color, int order, Vector2 offset = {}) {
  auto& shape = object.AddComponent<ShapeRenderer>(kind, size, color, order);
  shape.offset = offset;
  return shape;
}

}  // namespace

void RegisterTankContent(ContentRegistry& registry) {
  // The guns of every unit kind are read here, once, for the drone's as for the tank's.
  RegisterUnitGunContent(registry);
  registry.Register<TankData>("TankData", [](TankData& tank, ContentReader& reader) {
    tank.movementSpeed = reader.GetRef<FloatVariable>("movementSpeed");
    tank.targetingRange = reader.GetRef<FloatVariable>("targetingRange");
    tank.smartAiInstalled = reader.GetRef<BoolVariable>("smartAiInstalled");
    tank.gun = reader.GetRef<UnitGunData>("gun");
    tank.minMovementRadius = reader.GetFloat("minMovementRadius", tank.minMovementRadius);
    tank.maxMovementRadius = reader.GetFloat("maxMovementRadius", tank.maxMovementRadius);
    // Written as negated comparisons so that a NaN radius fails as well. Equal radii pass, which
    // narrows the ring to a single circle.
    if (!(tank.minMovementRadius >= 0.0f) || !(tank.maxMovementRadius >= tank.minMovementRadius)) {
      reader.Fail("maxMovementRadius", "must be at least minMovementRadius, and both 0 or more");
    }
    tank.agentRadius = reader.GetFloat("agentRadius", tank.agentRadius);
    tank.agentAcceleration = reader.GetFloat("agentAcceleration", tank.agentAcceleration);
    tank.stoppingDistance = reader.GetFloat("stoppingDistance", tank.stoppingDistance);
  });
}

// The tank: a hull on two tracks (the body, turned to the way it drives) and a gun turret on
// top that turns on its own to the attacker it shoots at.
void RegisterTankRecipe(ModuleBuild& build) {
  // Looked up once at registration, so the "tank" content has to be loaded before this runs. The
  // builder keeps the bare pointer, and the content must outlive the template.
  const TankData* tank = build.content.Find<TankData>("tank");
  TemplateLibrary* library = &build.templates;
  build.templates.Register("Tank", [tank, library](SceneObject& object) {
    // Without tank content the object is left as it came, with no components or children.
    if (!tank) return;
    Scene& scene = object.GetScene();
    // A child of its own, handed to the controller as baseObject: turning the root instead would
    // swing the gun round with the hull.
    SceneObject& body = scene.CreateObject("Body", &object);
    Shape(body, ShapeKind::Box, {0.7f, 0.14f}, kTrackColor, kTrackOrder, {0.0f, 0.19f});
    Shape(body, ShapeKind::Box, {0.7f, 0.14f}, kTrackColor, kTrackOrder, {0.0f, -0.19f});
    Shape(body, ShapeKind::Box, {0.6f, 0.32f}, kHullColor, kHullOrder);
    // A bright band across the front tells which way the hull drives.
    Shape(body, ShapeKind::Box, {0.07f, 0.32f}, kHullStripeColor, kHullOrder, {0.25f, 0.0f});

    NavAgentDefinition drive;
    // Only the starting speed: the movement behavior sets it again from the same variable on its
    // first frame and with each destination it sends.
    drive.speed = tank->movementSpeed ? tank->movementSpeed->RuntimeValue : drive.speed;
    drive.radius = tank->agentRadius;
    drive.acceleration = tank->agentAcceleration;
    drive.stoppingDistance = tank->stoppingDistance;
    auto& agent = object.AddComponent<NavAgent>(drive);

    TankMovementBehavior::Definition movement;
    movement.movementSpeed = tank->movementSpeed;
    movement.targetingRange = tank->targetingRange;
    movement.smartAiInstalled = tank->smartAiInstalled;
    // The behavior keeps this pointer, so the agent has to be added first and live on the same
    // tank.
    movement.agent = &agent;
    movement.minMovementRadius = tank->minMovementRadius;
    movement.maxMovementRadius = tank->maxMovementRadius;
    auto& behavior = object.AddComponent<TankMovementBehavior>(movement);
    object.AddComponent<TankController>(TankController::Definition{
        .unit = {.baseObject = &body}, .targetingRange = tank->targetingRange, .tankMovementBehavior = &behavior});

    // Found inside the builder rather than beside the tank lookup above, so "Projectile" must be
    // registered by the time this runs, not before "Tank" is.
    const SceneObject* shot = library->Find("Projectile");
    SceneObject& gun = AddUnitGun(object, UnitGunDefinition{.gun = tank->gun,
                                                            .bulletTemplate = const_cast<SceneObject*>(shot)});
    Shape(gun, ShapeKind::Box, {0.36f, 0.09f}, kBarrelColor, kTurretOrder, {0.2f, 0.0f});
    Shape(gun, ShapeKind::Circle, {0.28f, 0.28f}, kTurretColor, kTurretOrder);
  });
}

}  // namespace redoubt
