#pragma once
// How the spawner is set up, as authored: the attacker template, the boss rhythm, the spawn
// ring and the kinds to draw from.

#include "core/DataAsset.h"

namespace redoubt {

class AttackerListData;
class SceneObject;

class AttackerSpawnerData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  const SceneObject* attackerTemplate = nullptr;
  int bossWave = 5;      // every wave whose number is a multiple of it ends with a boss
  float radius = 10.0f;  // of the spawn ring around the world origin
  AttackerListData* spawnableAttackers = nullptr;
};

}  // namespace redoubt
