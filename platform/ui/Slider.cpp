/*
 * Holds a number inside a range and tells handlers when it moves. Value, bound and rounding
 * changes all end in Set, which refuses NaN, constrains, compares with the stored value and only
 * then notifies. The constructor constrains directly, so it calls no handlers.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace redoubt {

Slider::Slider(float minValue, float maxValue, float value, bool wholeNumbers)
    : minValue(std::isnan(minValue) ? 0.0f : minValue),
      maxValue(std::isnan(maxValue) ? 1.0f : maxValue),
      wholeNumbers(wholeNumbers) {
  this->value = Constrain(std::isnan(value) ? this->minValue : value);
}

bool Slider::Refuse(float candidate, const char* what) const {
  if (!std::isnan(candidate)) return false;
  Log::Warning("Slider on '" + Object().Name() + "' was given a " + what + " that is not a number; it keeps " +
               std::to_string(value) + ".");
  return true;
}

void Slider::SetMinValue(float newMin) {
  if (Refuse(newMin, "minimum") || newMin == minValue) return;
  minValue = newMin;
  // The current value is set again to fit the new bound: at 0.2, raising the minimum to 0.5 moves
  // it to 0.5 and runs the handlers.
  Set(value, true);
}

void Slider::SetMaxValue(float newMax) {
  if (Refuse(newMax, "maximum") || newMax == maxValue) return;
  maxValue = newMax;
  Set(value, true);
}

void Slider::SetWholeNumbers(bool newWholeNumbers) {
  if (newWholeNumbers == wholeNumbers) return;
  wholeNumbers = newWholeNumbers;
  Set(value, true);
}

float Slider::Constrain(float candidate) const {
  // std::clamp needs its low bound first, so reversed bounds are sorted here.
  float constrained = std::clamp(candidate, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) constrained = std::nearbyint(constrained);
  return constrained;
}

void Slider::Set(float newValue, bool notify) {
  if (Refuse(newValue, "value")) return;
  const float constrained = Constrain(newValue);
  if (constrained == value) return;
  value = constrained;
  if (notify) onValueChanged.Invoke(value);
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // Reversed bounds work as well: from 10 to 0, a value of 4 gives -6 / -10 = 0.6.
  return (value - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float fraction) {
  if (Refuse(fraction, "fraction")) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(fraction, 0.0f, 1.0f));
}

}  // namespace redoubt
