#pragma once
// A test over shared values that decides whether a feature is available. Concrete kinds compare
// one shared value with a threshold; the base has no test of its own.

#include "core/DataAsset.h"

namespace redoubt {

class UnlockCondition : public DataAsset {
 public:
  using DataAsset::DataAsset;

  // The base kind cannot decide anything: the call is logged as an error and gives false, so a
  // wrongly authored feature stays locked instead of stopping the game.
  virtual bool ConditionMet() const;
};

}  // namespace redoubt
