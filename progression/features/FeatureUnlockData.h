#pragma once
// A lockable feature (a tab, an upgrade group, a shop item, a turret kind...): its condition and
// its three flags. Others read `unlocked` whenever they decide whether to show or allow
// something; the feature manager evaluates the condition and announces OnFeatureUnlocked.

#include <string>

#include "core/FeatureUnlockBase.h"
#include "core/FeatureUnlockType.h"
#include "progression/features/UnlockCondition.h"

namespace redoubt {

class FeatureUnlockData final : public FeatureUnlockBase {
 public:
  using FeatureUnlockBase::FeatureUnlockBase;

  FeatureUnlockType UnlockType() const override { return unlockType; }
  redoubt::UnlockCondition* UnlockCondition() const { return unlockCondition; }
  bool ShowUnlockPanel() const { return showUnlockPanel; }
  const std::string& Description() const { return description; }

  // The "new" marker is shown only for a feature the player has not seen before.
  bool ShouldNewIconBeShown() const { return newIconVisible && !hasBeenUnlockedPreviously; }
  void Unlock() {
    unlocked = true;
    newIconVisible = true;
  }
  // hasBeenUnlockedPreviously survives: a feature seen in an earlier run is not new again.
  void Lock() {
    unlocked = false;
    newIconVisible = false;
  }

  bool unlocked = false;  // run-time state, re-derived from the condition
  bool hasBeenUnlockedPreviously = false;
  bool newIconVisible = false;
  FeatureUnlockType unlockType = FeatureUnlockType::UnlockFeature;
  redoubt::UnlockCondition* unlockCondition = nullptr;
  bool showUnlockPanel = false;  // authored; the game logic never opens a panel on an unlock
  std::string description;
};

}  // namespace redoubt
