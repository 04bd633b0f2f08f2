/*
 * Keeps the drone's body, shadow and rotors in step with its flight. DroneMovementController
 * supplies the velocity that sets the facing, the sun's position decides where the shadow falls,
 * and the rotors' animators supply the angle of their turn. The gamePaused flag of UnitController
 * stops these updates, while the pause handlers also halt the animators.
 */
#include "battle/weapons/units/DroneController.h"

#include "battle/weapons/units/DroneMovementController.h"
#include "core/Utilities.h"
#include "platform/Animator.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {

namespace {

Vector2 Normalised(Vector2 v) {
  const float length = v.Length();
  // A drone exactly over the sun has no direction away from it; the zero vector then leaves the
  // shadow right beneath the drone.
  return length > 0.0f ? v * (1.0f / length) : Vector2{};
}

// A rotor's turn from its animator's clip, counted the other way round for the second rotor.
void TurnRotor(const Animator* animator, float direction) {
  if (!animator) return;
  // A clip a quarter through gives 90° for one rotor and -90° for the other.
  animator->Object().SetLocalRotation(direction * 360.0f * animator->NormalizedTime());
}

}  // namespace

void DroneController::OnEnabled() {
  UnitController::OnEnabled();
  Initialize();
  // A drone switched off during a pause may have its rotors at speed 0, so they are started again
  // here.
  SetAnimationSpeed(1.0f);
  if (droneMovementController) droneMovementController->SetDestination();
}

void DroneController::OnFirstFrame() { sun = GetScene().FindByName("Sun"); }

void DroneController::Update(float) {
  if (gamePaused) return;
  const Vector3 position = Object().Position();
  if (baseObject && droneMovementController) {
    // The body looks at the point one velocity step ahead, so only the direction counts.
    Utilities::LookAt2D(*baseObject, (position + droneMovementController->desiredVelocity).XY());
  }
  if (shadow && sun) {
    const Vector2 away = Normalised(position.XY() - sun->Position().XY()) * flightHeight;
    shadow->SetPosition({position.x + away.x, position.y + away.y, position.z});
    if (baseObject) shadow->SetRotation(baseObject->Rotation());
  }
  TurnRotor(animator1, 1.0f);
  TurnRotor(animator2, -1.0f);
}

void DroneController::OnGamePaused(const EventParam& eventParam) {
  UnitController::OnGamePaused(eventParam);
  SetAnimationSpeed(0.0f);
}

void DroneController::OnGameResumed(const EventParam& eventParam) {
  UnitController::OnGameResumed(eventParam);
  SetAnimationSpeed(1.0f);
}

void DroneController::SetAnimationSpeed(float speed) {
  if (animator1) animator1->SetSpeed(speed);
  if (animator2) animator2->SetSpeed(speed);
}

}  // namespace redoubt
