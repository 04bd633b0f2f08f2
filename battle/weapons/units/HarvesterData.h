#pragma once
// How a harvester drives: its speed (a shared value, so an upgrade could raise it), the two
// options a research installs, and the size, braking and stopping distance of its agent.

#include "core/DataAsset.h"

namespace redoubt {

class BoolVariable;
class FloatVariable;

class HarvesterData : public DataAsset {
 public:
  using DataAsset::DataAsset;

  FloatVariable* movementSpeed = nullptr;
  BoolVariable* smartAiInstalled = nullptr;
  BoolVariable* lootVacuumInstalled = nullptr;
  float agentRadius = 0.25f;
  float acceleration = 20.0f;
  float stoppingDistance = 0.05f;
};

}  // namespace redoubt
