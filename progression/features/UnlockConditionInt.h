#pragma once
// Met when a shared IntVariable has reached a threshold: the authored unlockValue, or, when that is
// -1, the run-time value of a second shared value (a level that must catch up with another).

#include <cstdint>

#include "core/IntVariable.h"
#include "progression/features/UnlockCondition.h"

namespace redoubt {

class UnlockConditionInt final : public UnlockCondition {
 public:
  using UnlockCondition::UnlockCondition;

  // unlockVariable >= threshold. A missing variable (only possible for assets built in code;
  // the content store refuses it) is logged and never met.
  bool ConditionMet() const override;

  IntVariable* unlockVariable = nullptr;
  std::int32_t unlockValue = 0;
  IntVariable* unlockIntVariable = nullptr;  // read only when unlockValue is -1
};

}  // namespace redoubt
