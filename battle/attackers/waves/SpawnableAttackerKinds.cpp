/*
 * Turns the spawner's attacker list into plain views for the estimate of time away, refilling the
 * caller's vector on each call and skipping null entries.
 */
#include "battle/attackers/waves/SpawnableAttackerKinds.h"

#include "battle/attackers/AttackerData.h"
#include "battle/attackers/AttackerListData.h"
#include "battle/attackers/waves/AttackerSpawnerData.h"
#include "core/module/ModuleBuild.h"

namespace redoubt {

void SpawnableAttackerKinds::Describe(std::vector<OfflineAttackerKind>& into) const {
  into.clear();
  if (!spawner.spawnableAttackers) return;
  for (const AttackerData* kind : spawner.spawnableAttackers->AttackerDataList()) {
    if (!kind) continue;
    OfflineAttackerKind view;
    view.boss = kind->Type() == AttackerType::Boss;
    view.minWave = kind->MinWave();
    view.maxWave = kind->MaxWave();
    view.moneyDrop = kind->MoneyDrop();
    view.experiencePerKill = kind->ExperiencePerKill();
    // The view points at the kind's own loot list instead of copying it, so it must not outlive
    // that attacker data.
    view.lootItemList = &kind->LootItemList();
    into.push_back(view);
  }
}

const IOfflineAttackerKinds* ReadSpawnableKinds(ModuleBuild& build, const std::string& spawnerName) {
  const auto* spawner = build.Require<AttackerSpawnerData>(spawnerName);
  if (!spawner) return nullptr;
  return &build.Keep<SpawnableAttackerKinds>(*spawner);
}

}  // namespace redoubt
