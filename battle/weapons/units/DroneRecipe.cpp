#include <memory>

#include "battle/weapons/units/DroneController.h"
#include "battle/weapons/units/DroneMovementController.h"
#include "battle/weapons/units/UnitGunController.h"
#include "battle/weapons/units/UnitRecipes.h"
#include "core/FloatVariable.h"
#include "core/TemplateLibrary.h"
#include "core/module/ModuleBuild.h"
#include "platform/Animator.h"
#include "platform/Color.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ShapeRenderer.h"

namespace redoubt {

namespace {

// Drawn over the attackers and their shots (which fly below it), the shadow under them.
constexpr int kShadowOrder = 4;
constexpr int kBodyOrder = 46;
constexpr Color kHull{0.3f, 0.85f, 0.9f, 1.0f};
constexpr Color kFrame{0.2f, 0.55f, 0.6f, 1.0f};
constexpr Color kBlade{0.85f, 0.95f, 1.0f, 0.9f};
// On the dark ground a shadow shows as a dim silhouette.
constexpr Color kShadow{0.22f, 0.24f, 0.27f, 0.6f};
constexpr Vector2 kFrameSize{0.12f, 0.66f};
constexpr Vector2 kHullSize{0.36f, 0.36f};

// One turn of a rotor, looping.
std::shared_ptr<const AnimatorDefinition> RotorSpin(float secondsPerTurn) {
  auto definition = std::make_shared<AnimatorDefinition>();
  definition->states.push_back(AnimatorState{.name = "Spin", .clipLength = secondsPerTurn, .loop = true});
  return definition;
}

ShapeRenderer& Shape(SceneObject& object, ShapeKind kind, Vector2 size, Color color, int order) {
  return object.AddComponent<ShapeRenderer>(kind, size, color, order);
}

// A rotor beside the hull: its guard ring and a blade that its animator turns.
Animator& BuildRotor(SceneObject& body, const char* name, Vector2 at, std::shared_ptr<const AnimatorDefinition> spin) {
  SceneObject& rotor = body.GetScene().CreateObject(name, &body);
  rotor.SetLocalPosition({at.x, at.y, 0.0f});
  Shape(rotor, ShapeKind::Ring, {0.34f, 0.34f}, kFrame, kBodyOrder + 1).thickness = 0.05f;
  Shape(rotor, ShapeKind::Box, {0.3f, 0.06f}, kBlade, kBodyOrder + 2);
  return rotor.AddComponent<Animator>(std::move(spin));
}

}  // namespace

void RegisterDroneContent(ContentRegistry&) {}

void RegisterDroneRecipe(ModuleBuild& build) {
  // Looked up, not required, as every recipe's assets are: templates are registered before the
  // content's needs are checked stage by stage.
  DroneMovementController::Definition movement;
  movement.movementSpeed = build.content.Find<FloatVariable>("droneMovementSpeed");
  const UnitGunData* gunData = build.content.Find<UnitGunData>("droneGun");
  // The range marker shows how far the gun reaches.
  FloatVariable* attackRange = gunData && gunData->attackRange ? gunData->attackRange : nullptr;
  const TemplateLibrary* library = &build.templates;
  auto spin1 = RotorSpin(0.12f);
  auto spin2 = RotorSpin(0.13f);
  build.templates.Register("Drone", [movement, attackRange, gunData, library, spin1, spin2](SceneObject& object) {
    Scene& scene = object.GetScene();
    // Movement first: each frame it flies, then the controller turns the body the new way.
    auto& flight = object.AddComponent<DroneMovementController>(movement);

    SceneObject& shadow = scene.CreateObject("Shadow", &object);
    Shape(shadow, ShapeKind::Box, kFrameSize, kShadow, kShadowOrder);
    Shape(shadow, ShapeKind::Hexagon, kHullSize, kShadow, kShadowOrder);

    // The body faces its way (local +x): a frame across it carrying a rotor at each end, the
    // hull in the middle and a nose ahead.
    SceneObject& body = scene.CreateObject("Body", &object);
    Shape(body, ShapeKind::Box, kFrameSize, kFrame, kBodyOrder);
    Shape(body, ShapeKind::Hexagon, kHullSize, kHull, kBodyOrder + 1);
    Shape(body, ShapeKind::Triangle, {0.2f, 0.2f}, kHull, kBodyOrder + 1).offset = {0.22f, 0.0f};
    Animator& rotor1 = BuildRotor(body, "Rotor 1", {0.0f, 0.33f}, spin1);
    Animator& rotor2 = BuildRotor(body, "Rotor 2", {0.0f, -0.33f}, spin2);

    // A small gun under the nose that turns on its own towards the attacker it shoots.
    if (gunData) {
      SceneObject& gun = AddUnitGun(object, UnitGunDefinition{.gun = gunData,
                                                              .bulletTemplate = const_cast<SceneObject*>(library->Find("Projectile"))});
      Shape(gun, ShapeKind::Box, {0.22f, 0.06f}, kFrame, kBodyOrder + 3).offset = {0.1f, 0.0f};
    }
    object.AddComponent<DroneController>(DroneController::Definition{.unit = {.baseObject = &body},
                                                                      .shadow = &shadow,
                                                                      .animator1 = &rotor1,
                                                                      .animator2 = &rotor2,
                                                                      .droneMovementController = &flight,
                                                                      .attackRange = attackRange});
  });
}

}  // namespace redoubt
