/*
 * Decides how far a hit throws loot and which items a dead attacker leaves. CalculateAndDropLoot
 * filters the kind's list and hands each roll to DropLoot, which draws the chance, spawns from the
 * pool and announces the result.
 */
#include "battle/attackers/AttackerDropBehavior.h"

#include <algorithm>
#include <cmath>

#include "battle/attackers/AttackerData.h"
#include "battle/combat/Damage.h"
#include "battle/attackers/SuicideHit.h"
#include "battle/attackers/loot/PickupController.h"
#include "core/EventManager.h"
#include "core/ItemData.h"
#include "core/SimplePool.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "progression/features/FeatureUnlockData.h"

namespace redoubt {

Vector2 AttackerDropBehavior::ApplyImpactForceToLoot(const Damage& damageData, Vector2 impactDirection,
                                                     int attackerHealth) const {
  const float r = static_cast<float>(damageData.Calculate()) / static_cast<float>(attackerHealth);
  float factor = 0.0f;
  // The tenth root flattens overkill: a hit of twice the health gives about 0.07, ten times gives
  // about 0.26, and the cap of 0.3 is reached near fourteen times.
  if (r > 1.0f) factor = std::clamp(std::pow(r, 0.1f) - 1.0f, 0.0f, 0.3f);
  return impactDirection * factor;
}

void AttackerDropBehavior::CalculateAndDropLoot(const AttackerData& attackerData, Vector3 impactForce) {
  const int rolls = attackerData.Type() == AttackerType::Boss ? bossLootMuliplier : 1;
  for (ItemData* item : attackerData.LootItemList()) {
    if (item == nullptr) continue;
    if (item->unlockCondition != nullptr && !item->unlockCondition->unlocked) continue;
    // Rolls are independent, so a boss can drop the same item up to three times, each at its own
    // random offset.
    for (int roll = 0; roll < rolls; ++roll) DropLoot(attackerData, *item, impactForce);
  }
}

void AttackerDropBehavior::DropLoot(const AttackerData& attackerData, ItemData& itemData, Vector3 impactForce) {
  if (!Random::Shared().Chance(itemData.dropChance)) return;
  const float x = Random::Shared().Range(-0.1f, 0.1f);
  const float y = Random::Shared().Range(-0.1f, 0.1f);
  if (itemData.itemTemplate == nullptr) return;
  const Vector3 position = Object().Position();
  SceneObject* loot =
      SimplePool::Spawn(Spawnable(*itemData.itemTemplate), {position.x + x, position.y + y, position.z}, 0.0f);
  if (loot == nullptr) return;
  // The pickup is set up before the event, so listeners receive loot that already knows its item.
  if (auto* pickup = loot->GetComponent<PickupController>()) pickup->Initialize(&itemData, &attackerData, impactForce);
  lootDroppedParam.Set(0, loot);
  EventManager::TriggerEvent(Event::OnLootDropped, lootDroppedParam);
}

}  // namespace redoubt
