#pragma once
// One hint of a player's first minutes: a line shown once, when its moment comes, until the
// player has done what it asks or its time is up. The settings remember which were shown.

#include <string>

#include "core/DataAsset.h"

namespace redoubt {

class UpgradeData;

// The moment a hint waits for.
enum class HintTrigger {
  LootDropped,   // the first loot lies on the field
  LootPickedUp,  // the first loot was collected
  EnragedWave,   // a wave starts that is enraged
  BossWave,      // a wave starts that ends with a boss
  LevelUp,       // the Redoubt earned a level: its Level Up button shows
  Fall,          // the Redoubt fell and the run starts over
};

// What ends a hint before its time: nothing, a pickup, a level of an upgrade bought, or a level
// of the Redoubt collected.
enum class HintGoal { None, LootPickedUp, UpgradeBought, LevelGained };

class HintData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  std::string text;
  HintTrigger trigger = HintTrigger::LootDropped;
  HintGoal goal = HintGoal::None;
  const UpgradeData* upgrade = nullptr;  // for UpgradeBought
  float seconds = 8.0f;                  // of running battle it stays at most
};

}  // namespace redoubt
