/*
 * Supplies the fallback answer for conditions whose kind does not override the test.
 */
#include "progression/features/UnlockCondition.h"

#include "platform/Log.h"

namespace redoubt {

bool UnlockCondition::ConditionMet() const {
  Log::Error("Unlock condition \"" + Name() + "\" has no test of its own (not implemented).");
  return false;
}

}  // namespace redoubt
