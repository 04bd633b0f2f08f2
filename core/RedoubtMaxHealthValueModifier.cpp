/*
 * Derives the next step from the current: 0 gives 3, 3 gives 4.
 */
#include "core/RedoubtMaxHealthValueModifier.h"

namespace redoubt {

double RedoubtMaxHealthValueModifier::GetResult(double currentModifier) const {
  return currentModifier == 0.0 ? 3.0 : currentModifier + 1.0;
}

}  // namespace redoubt
