/*
 * Moves one handle around its starting local position, at an angle that grows by frame time times
 * the plant's own random speed.
 */
#include "battle/attackers/loot/PlantController.h"

#include <cmath>

#include "platform/Random.h"
#include "platform/SceneObject.h"

namespace redoubt {

void PlantController::OnFirstFrame() {
  if (movementHandle) handleStartPosition = movementHandle->LocalPosition();
  movementSpeed = Random::Shared().Range(0.8f, 1.2f);
}

void PlantController::Update(float deltaTime) {
  // The angle is in radians, so speed 1.0 makes a full turn in about 6.28 seconds.
  timeCounter += movementSpeed * deltaTime;
  if (!movementHandle) return;
  movementHandle->SetLocalPosition(handleStartPosition +
                                   Vector3{std::cos(timeCounter), std::sin(timeCounter), 0.0f} * circleDiameter);
}

}  // namespace redoubt
