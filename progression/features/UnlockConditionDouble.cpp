/*
 * Tests a shared double against a fixed or a shared threshold, and answers false whenever a
 * variable it needs is null.
 */
#include "progression/features/UnlockConditionDouble.h"

#include "platform/Log.h"

namespace redoubt {

bool UnlockConditionDouble::ConditionMet() const {
  if (!unlockVariable) {
    Log::Error("Unlock condition \"" + Name() + "\" has no unlockVariable; it stays unmet.");
    return false;
  }
  // Reaching the threshold is enough: with unlockValue 10, a value of 10 is met and 9.5 is not.
  if (unlockValue != static_cast<double>(-1)) return unlockVariable->RuntimeValue >= unlockValue;
  if (!unlockDoubleVariable) {
    Log::Error("Unlock condition \"" + Name() + "\" compares with unlockDoubleVariable, which is not set; it stays unmet.");
    return false;
  }
  return unlockVariable->RuntimeValue >= unlockDoubleVariable->RuntimeValue;
}

}  // namespace redoubt
