#include "core/StartingMoneyValueModifier.h"

#include <cmath>

namespace redoubt {

double StartingMoneyValueModifier::GetResult(double currentModifier) const {
  // The growth factor is the float 1.03 widened (1.0299999713897705), as the tuning was made with.
  const double growth = static_cast<double>(1.03f);
  if (currentModifier == 0.0) return std::nearbyint(100.0 * growth);
  return std::nearbyint(currentModifier * growth);
}

}  // namespace redoubt
