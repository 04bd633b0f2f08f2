#include "battle/attackers/loot/PickupController.h"

namespace redoubt {

void PickupController::Initialize(ItemData* droppedItemData, const AttackerData*, Vector3) {
  itemData = droppedItemData;
  pickedUp = false;
}

void PickupController::PickUp() { pickedUp = true; }

void PickupController::PickUpIfNotYetPickedUp() {
  if (!pickedUp) PickUp();
}

}  // namespace redoubt
