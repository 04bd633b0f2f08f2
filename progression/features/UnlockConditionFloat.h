#pragma once
// Met when a shared FloatVariable has reached a threshold: the authored unlockValue, or, when that is
// -1, the run-time value of a second shared value (a level that must catch up with another).

#include <cstdint>

#include "core/FloatVariable.h"
#include "progression/features/UnlockCondition.h"

namespace redoubt {

class UnlockConditionFloat final : public UnlockCondition {
 public:
  using UnlockCondition::UnlockCondition;

  // unlockVariable >= threshold. A missing variable (only possible for assets built in code;
  // the content store refuses it) is logged and never met.
  bool ConditionMet() const override;

  FloatVariable* unlockVariable = nullptr;
  float unlockValue = 0;
  FloatVariable* unlockFloatVariable = nullptr;  // read only when unlockValue is -1
};

}  // namespace redoubt
