/*
 * Limits a new fill amount to its range, so 1.3 is stored as 1.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace redoubt {

void Image::SetFillAmount(float value) {
  // Caught before std::clamp, whose comparisons are false for a NaN and would let it through.
  if (std::isnan(value)) {
    Log::Warning("Image on '" + Object().Name() + "' was given a fill amount that is not a number; it keeps " +
                 std::to_string(fillAmount) + ".");
    return;
  }
  fillAmount = std::clamp(value, 0.0f, 1.0f);
}

}  // namespace redoubt
