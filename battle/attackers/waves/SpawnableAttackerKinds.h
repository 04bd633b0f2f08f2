#pragma once
// The estimate of time away's view of the attacker kinds the spawner draws from
// (IOfflineAttackerKinds): their waves, what a kill pays and what it drops.

#include <string>
#include <vector>

#include "core/interfaces/IOfflineAttackerKinds.h"

namespace redoubt {

class AttackerSpawnerData;
class ModuleBuild;

class SpawnableAttackerKinds final : public IOfflineAttackerKinds {
 public:
  explicit SpawnableAttackerKinds(const AttackerSpawnerData& spawner) : spawner(spawner) {}

  void Describe(std::vector<OfflineAttackerKind>& into) const override;

 private:
  const AttackerSpawnerData& spawner;
};

// The kinds of the spawner asset of that name, kept as long as the built scene; nullptr (with a
// problem added to the build) when the content lacks the spawner.
const IOfflineAttackerKinds* ReadSpawnableKinds(ModuleBuild& build, const std::string& spawnerName);

}  // namespace redoubt
