/*
 * Turns the unit's body along its direction of travel and passes game events on to the movement
 * component. Activation finishes the shared unit setup before asking for a first destination.
 * Update then polls that component's velocity each frame, and does nothing while paused or without
 * a body.
 */
#include "battle/weapons/units/TankController.h"

#include <cmath>
#include <limits>

#include "battle/weapons/units/TankMovementBehavior.h"
#include "core/Utilities.h"
#include "platform/SceneObject.h"

namespace redoubt {

void TankController::OnEnabled() {
  UnitController::OnEnabled();
  Initialize();
  if (tankMovementBehavior) tankMovementBehavior->SetDestination();
}

void TankController::Update(float) {
  if (gamePaused || !baseObject || !tankMovementBehavior) return;
  const Vector3 velocity = tankMovementBehavior->GetVelocity();
  const float squared = velocity.x * velocity.x + velocity.y * velocity.y;
  // At rest the body keeps its last facing and the division below never meets zero; the negated
  // test also turns NaN away.
  if (!(squared > std::numeric_limits<float>::denorm_min())) return;
  const float length = std::sqrt(squared);
  const Vector3 at = Object().Position();
  // Velocity (3, 4) has length 5, so the body looks at a point (0.6, 0.8) from the tank.
  Utilities::LookAt2D(*baseObject, {at.x + velocity.x / length, at.y + velocity.y / length});
}

void TankController::OnGameReset(const EventParam& eventParam) {
  if (tankMovementBehavior) tankMovementBehavior->Reset();
  UnitController::OnGameReset(eventParam);
}

void TankController::OnGamePaused(const EventParam& eventParam) {
  UnitController::OnGamePaused(eventParam);
  if (tankMovementBehavior) tankMovementBehavior->Pause();
}

void TankController::OnGameResumed(const EventParam& eventParam) {
  UnitController::OnGameResumed(eventParam);
  if (tankMovementBehavior) tankMovementBehavior->Resume();
}

}  // namespace redoubt
