#pragma once
// Met when a shared DoubleVariable has reached a threshold: the authored unlockValue, or, when that is
// -1, the run-time value of a second shared value (a level that must catch up with another).

#include <cstdint>

#include "core/DoubleVariable.h"
#include "progression/features/UnlockCondition.h"

namespace redoubt {

class UnlockConditionDouble final : public UnlockCondition {
 public:
  using UnlockCondition::UnlockCondition;

  // unlockVariable >= threshold. A missing variable (only possible for assets built in code;
  // the content store refuses it) is logged and never met.
  bool ConditionMet() const override;

  DoubleVariable* unlockVariable = nullptr;
  double unlockValue = 0;
  DoubleVariable* unlockDoubleVariable = nullptr;  // read only when unlockValue is -1
};

}  // namespace redoubt
