#pragma once
// The attacker's loot: how far a hit pushes it, and what drops on death (a boss rolls each item
// three times).

#include "core/EventParam.h"
#include "platform/Component.h"
#include "platform/Vector.h"

namespace redoubt {

class AttackerData;
class ItemData;
struct Damage;

class AttackerDropBehavior : public Component {
 public:
  static constexpr int bossLootMuliplier = 3;

  AttackerDropBehavior() = default;

  // Only hits larger than attackerHealth push the loot, and never by more than 0.3.
  Vector2 ApplyImpactForceToLoot(const Damage& damageData, Vector2 impactDirection, int attackerHealth) const;
  void CalculateAndDropLoot(const AttackerData& attackerData, Vector3 impactForce);
  void DropLoot(const AttackerData& attackerData, ItemData& itemData, Vector3 impactForce);

  EventParam lootDroppedParam{EventValue{static_cast<SceneObject*>(nullptr)}};
};

}  // namespace redoubt
