#include "battle/attackers/loot/LootPickupController.h"

#include "battle/attackers/loot/PickupController.h"
#include "core/BoolVariable.h"
#include "core/FloatVariable.h"
#include "core/IntVariable.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/TriggerArea.h"

namespace redoubt {

void LootPickupController::OnCreated() { hits.reserve(64); }

void LootPickupController::Update(float) {
  const Input& pointer = input ? *input : Input::Current();
  if (pointer.pointerOverUi) return;
  if (pointer.pointerWentDown) {
    mouseButtonHeld = true;
    PickUpAtPointer(pointer.pointerWorldPosition);
  } else if (pointer.pointerWentUp) {
    mouseButtonHeld = false;
  } else if (mouseButtonHeld && pointer.pointerPressed && dragToPickupUnlocked && dragToPickupUnlocked->RuntimeValue) {
    // The sweep starts on the frame after the tap, so a tap alone takes one item; a release
    // the front end never saw (the pointer left the window) ends it too.
    PickUpAtPointer(pointer.pointerWorldPosition);
  }
}

void LootPickupController::PickUpAtPointer(Vector2 pointerWorldPosition) {
  mousePos2D = pointerWorldPosition;
  const bool power = powerPickupUnlocked && powerPickupUnlocked->RuntimeValue == 1;
  Physics2D& physics = GetScene().Physics();
  const LayerMask mask = LayerMask{1} << dropLayer;
  if (power) {
    physics.OverlapCircle(mousePos2D, pickupRadius ? pickupRadius->RuntimeValue : 0.0f, hits, mask);
  } else {
    physics.OverlapPoint(mousePos2D, hits, mask);
  }
  for (TriggerArea* area : hits) {
    SceneObject& object = area->Object();
    if (!object.CompareTag("Drop")) continue;
    if (auto* pickup = object.GetComponent<PickupController>()) pickup->PickUpIfNotYetPickedUp();
    if (!power) break;
  }
}

}  // namespace redoubt
