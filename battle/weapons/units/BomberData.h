#pragma once
// The bomber's authored tuning: the shared values its flight and bombs read, the feature gates
// of its critical and freezing bombs, and the look and sound of its bombs.

#include "core/DataAsset.h"
#include "platform/Color.h"

namespace redoubt {

class FeatureUnlockData;
class FloatVariable;
class IntVariable;
class SoundData;
class UpgradeData;

class BomberData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  FloatVariable* movementSpeed = nullptr;
  IntVariable* damage = nullptr;
  UpgradeData* prestigeDamage = nullptr;  // may be none
  FloatVariable* attackSpeed = nullptr;
  FloatVariable* explosionRadius = nullptr;
  FeatureUnlockData* criticalHitChanceUnlock = nullptr;  // the gates and their values may be none
  FloatVariable* criticalHitChance = nullptr;
  FloatVariable* criticalHitDamage = nullptr;
  FeatureUnlockData* freezingBombChanceUnlock = nullptr;
  FloatVariable* freezingBombChance = nullptr;
  FloatVariable* freezingBombPower = nullptr;
  SoundData* laserShotSoundData = nullptr;  // the drop sound
  Color freezingBombColor{0.35f, 0.8f, 1.0f, 1.0f};
  float explosionDuration = 0.5f;  // seconds the burst emits, before the lifetime its reach adds
  float fallSeconds = 1.2f;        // the fall animation's length
  float flightHeight = 0.2f;
};

}  // namespace redoubt
