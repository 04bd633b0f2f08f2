#pragma once
// The attacker kinds as the estimate of time away sees them: the waves each is drawn in, what a
// kill pays and drops. The kinds themselves are the battle's; the session reads them through
// this view so that it never includes the battle. A view is read afresh at each estimate, since
// upgrades and research change what a kill pays while the game runs.

#include <string>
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

// The view over the spawner's list. The spawner's types are the battle's: the game's module list,
// which sees every layer, names them, so this header only uses what they offer.
template <class Spawner>
class SpawnableAttackerKinds final : public IOfflineAttackerKinds {
 public:
  explicit SpawnableAttackerKinds(const Spawner& spawner) : spawner(spawner) {}

  void Describe(std::vector<OfflineAttackerKind>& into) const override {
    into.clear();
    if (!spawner.spawnableAttackers) return;
    for (const auto* kind : spawner.spawnableAttackers->AttackerDataList()) {
      if (!kind) continue;
      OfflineAttackerKind view;
      view.boss = static_cast<int>(kind->Type()) == 1;
      view.minWave = kind->MinWave();
      view.maxWave = kind->MaxWave();
      view.moneyDrop = kind->MoneyDrop();
      view.experiencePerKill = kind->ExperiencePerKill();
      view.lootItemList = &kind->LootItemList();
      into.push_back(view);
    }
  }

 private:
  const Spawner& spawner;
};

}  // namespace redoubt
