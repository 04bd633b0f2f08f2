/*
 * Tests a shared integer against a fixed or a shared threshold, and answers false whenever a
 * variable it needs is null.
 */
#include "progression/features/UnlockConditionInt.h"

#include "platform/Log.h"

namespace redoubt {

bool UnlockConditionInt::ConditionMet() const {
  if (!unlockVariable) {
    Log::Error("Unlock condition \"" + Name() + "\" has no unlockVariable; it stays unmet.");
    return false;
  }
  if (unlockValue != static_cast<std::int32_t>(-1)) return unlockVariable->RuntimeValue >= unlockValue;
  if (!unlockIntVariable) {
    Log::Error("Unlock condition \"" + Name() + "\" compares with unlockIntVariable, which is not set; it stays unmet.");
    return false;
  }
  // Both sides are read at each call, so the answer can turn false again if the second variable
  // rises.
  return unlockVariable->RuntimeValue >= unlockIntVariable->RuntimeValue;
}

}  // namespace redoubt
