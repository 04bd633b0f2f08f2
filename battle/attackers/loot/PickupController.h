#pragma once
// One loot item on the battlefield: slides away from the hit, lies for a minute, is picked up
// and flies to the money counter, where it pays into its currency.

#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class AttackerData;
class ItemData;

class PickupController : public Component {
 public:
  struct Definition {};

  PickupController() = default;
  explicit PickupController(const Definition&) {}

  // Called by the dropping attacker right after the loot is taken from the pool; attacker is the
  // dead attacker's kind, slideForce its loot push.
  void Initialize(ItemData* droppedItemData, const AttackerData* attacker, Vector3 slideForce);
  void PickUp();
  void PickUpIfNotYetPickedUp();

  ItemData* itemData = nullptr;
  bool pickedUp = false;
  double currencyDropped = 0.0;
};

}  // namespace redoubt
