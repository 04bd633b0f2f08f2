#pragma once
// The attacker kinds as the estimate of time away sees them: the waves each is drawn in, what a
// kill pays and drops. The kinds are the battle's (battle/attackers/waves/SpawnableAttackerKinds
// implements this over the spawner); the session reads them through this view so that it never
// includes the battle. A view is read afresh at each estimate, since upgrades and research change
// what a kill pays while the game runs.

#include <vector>

namespace redoubt {

class ItemData;

struct OfflineAttackerKind {
  bool boss = false;
  int minWave = 1;
  int maxWave = 1;
  double moneyDrop = 0.0;          // per kill, with its modifiers
  double experiencePerKill = 0.0;  // per kill, with its modifiers
  const std::vector<ItemData*>* lootItemList = nullptr;
};

class IOfflineAttackerKinds {
 public:
  virtual ~IOfflineAttackerKinds() = default;
  // Replaces into's entries with every spawnable kind, in the spawner's order.
  virtual void Describe(std::vector<OfflineAttackerKind>& into) const = 0;
};

}  // namespace redoubt
