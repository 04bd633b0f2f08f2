#pragma once
// The tank as content authors it: its drive (speed, reach of the chase, the smart-AI flag and
// the ring it roams), its navigation agent's size and manners, and its gun.

#include "core/DataAsset.h"

namespace redoubt {

class BoolVariable;
class FloatVariable;
class UnitGunData;

class TankData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  FloatVariable* movementSpeed = nullptr;
  FloatVariable* targetingRange = nullptr;
  BoolVariable* smartAiInstalled = nullptr;
  UnitGunData* gun = nullptr;
  float minMovementRadius = 1.8f;
  float maxMovementRadius = 2.8f;
  float agentRadius = 0.25f;
  float agentAcceleration = 8.0f;
  float stoppingDistance = 0.5f;
};

}  // namespace redoubt
