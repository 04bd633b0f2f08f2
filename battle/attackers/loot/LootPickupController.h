#pragma once
// Turns taps into pickups: a tap collects the loot under the pointer (everything within the
// pickup radius once power pickup is unlocked), and holding the pointer down sweeps up what it
// passes over while drag pickup is on. Taps on the interface never reach the battlefield.

#include <vector>

#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class BoolVariable;
class FloatVariable;
class IntVariable;
class TriggerArea;
struct Input;

class LootPickupController : public Component {
 public:
  // Loot lies on this layer, which meets only the collectors' layer; queries still find it.
  static constexpr int dropLayer = 4;
  // What collects loot by driving over it (the harvester) sits on this layer: it meets the loot
  // and nothing else.
  static constexpr int collectorLayer = 5;

  struct Definition {
    IntVariable* powerPickupUnlocked = nullptr;  // 1: all within pickupRadius, 0: one item
    BoolVariable* dragToPickupUnlocked = nullptr;
    FloatVariable* pickupRadius = nullptr;
    Input* input = nullptr;  // none: the front end's pointer state
  };

  LootPickupController() = default;
  explicit LootPickupController(const Definition& definition)
      : powerPickupUnlocked(definition.powerPickupUnlocked),
        dragToPickupUnlocked(definition.dragToPickupUnlocked),
        pickupRadius(definition.pickupRadius),
        input(definition.input) {}

  void PickUpAtPointer(Vector2 pointerWorldPosition);

  IntVariable* powerPickupUnlocked = nullptr;
  BoolVariable* dragToPickupUnlocked = nullptr;
  FloatVariable* pickupRadius = nullptr;
  Input* input = nullptr;
  Vector2 mousePos2D{};
  bool mouseButtonHeld = false;

 protected:
  void OnCreated() override;
  void Update(float deltaTime) override;

 private:
  std::vector<TriggerArea*> hits;  // reused by every query
};

}  // namespace redoubt
