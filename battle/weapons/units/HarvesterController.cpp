/*
 * Joins the driving to the visible body and to collecting: each frame the body turns along the
 * velocity the movement behavior reports, and a trigger contact picks loot up. Start, reset and
 * pause calls go to both the base class and the movement, which may be null; the harvester then
 * still collects but no longer turns.
 */
#include "battle/weapons/units/HarvesterController.h"

#include <cmath>
#include <limits>

#include "battle/attackers/loot/PickupController.h"
#include "battle/weapons/units/HarvesterMovementBehavior.h"
#include "core/Utilities.h"
#include "platform/SceneObject.h"

namespace redoubt {

void HarvesterController::Initialize() {
  UnitController::Initialize();
  if (harvesterMovementController) harvesterMovementController->Initialize();
}

void HarvesterController::OnGameReset(const EventParam& eventParam) {
  if (harvesterMovementController) harvesterMovementController->Reset();
  UnitController::OnGameReset(eventParam);
}

void HarvesterController::OnGamePaused(const EventParam& eventParam) {
  UnitController::OnGamePaused(eventParam);
  if (harvesterMovementController) harvesterMovementController->Pause();
}

void HarvesterController::OnGameResumed(const EventParam& eventParam) {
  UnitController::OnGameResumed(eventParam);
  if (harvesterMovementController) harvesterMovementController->Resume();
}

void HarvesterController::OnTriggerContact(SceneObject& other) {
  if (!other.CompareTag("Drop")) return;
  auto* pickup = other.GetComponent<PickupController>();
  // Loot already picked up is passed over, so a repeated contact does not call PickUp on it again.
  if (pickup && !pickup->pickedUp) pickup->PickUp();
}

void HarvesterController::Update(float) {
  if (gamePaused || !baseObject || !harvesterMovementController) return;
  const Vector3 velocity = harvesterMovementController->GetVelocity();
  const float squaredSpeed = velocity.x * velocity.x + velocity.y * velocity.y;
  // At rest the body keeps its last facing and the division below is avoided; the negated test
  // turns NaN away too.
  if (!(squaredSpeed > std::numeric_limits<float>::denorm_min())) return;
  const Vector3 position = Object().Position();
  const Vector2 direction = velocity.XY() * (1.0f / std::sqrt(squaredSpeed));
  Utilities::LookAt2D(*baseObject, position.XY() + direction);
}

}  // namespace redoubt
