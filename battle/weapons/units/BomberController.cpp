#include "battle/weapons/units/BomberController.h"

#include "battle/weapons/units/BomberMovementController.h"
#include "core/Utilities.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {

void BomberController::OnCreated() {
  UnitController::OnCreated();
  if (!bomberMovementController) bomberMovementController = Object().GetComponent<BomberMovementController>();
}

void BomberController::OnEnabled() {
  UnitController::OnEnabled();
  Initialize();
  if (bomberMovementController) bomberMovementController->SetDestination();
}

void BomberController::OnFirstFrame() { sun = GetScene().FindByName("Sun"); }

void BomberController::UpdateLook() {
  const Vector3 position = Object().Position();
  const Vector3 velocity = bomberMovementController ? bomberMovementController->desiredVelocity : Vector3{};
  // Standing still there is no way to face: the body keeps its last facing.
  if (baseObject && velocity.Length() > 1e-6f) Utilities::LookAt2D(*baseObject, (position + velocity).XY());
  if (!shadow) return;
  Vector3 away = sun ? position - sun->Position() : Vector3{};
  away.z = 0.0f;
  const float distance = away.Length();
  shadow->SetPosition(distance > 1e-5f ? position + away * (flightHeight / distance) : position);
  if (baseObject) shadow->SetRotation(baseObject->Rotation());
}

// The flight goes on while the game is paused, so the looks follow it then too: a shadow left
// behind would part from its bomber under every open window.
void BomberController::Update(float) { UpdateLook(); }

}  // namespace redoubt
