/*
 * Tests a shared float against a fixed or a shared threshold, and answers false whenever a
 * variable it needs is null.
 */
#include "progression/features/UnlockConditionFloat.h"

#include "platform/Log.h"

namespace redoubt {

bool UnlockConditionFloat::ConditionMet() const {
  if (!unlockVariable) {
    Log::Error("Unlock condition \"" + Name() + "\" has no unlockVariable; it stays unmet.");
    return false;
  }
  // Since -1 selects the second variable, it cannot serve as a threshold itself; -1 is exact in
  // float, so the comparison is reliable.
  if (unlockValue != static_cast<float>(-1)) return unlockVariable->RuntimeValue >= unlockValue;
  if (!unlockFloatVariable) {
    Log::Error("Unlock condition \"" + Name() + "\" compares with unlockFloatVariable, which is not set; it stays unmet.");
    return false;
  }
  return unlockVariable->RuntimeValue >= unlockFloatVariable->RuntimeValue;
}

}  // namespace redoubt
