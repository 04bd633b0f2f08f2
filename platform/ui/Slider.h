#pragma once
// A value between a minimum and a maximum (progress bars, volume). Every value set is clamped to
// the range (either order of the bounds works) and, with whole numbers, rounded half to even;
// the value-change handlers run only when the stored value changes. A value that is not a number
// is refused and logged, so a bar fed 0 / 0 keeps its last value. Changing a bound re-clamps.

#include "platform/HandlerList.h"
#include "platform/ui/Selectable.h"

namespace redoubt {

class Slider : public Selectable {
 public:
  Slider() = default;
  Slider(float minValue, float maxValue, float value = 0.0f, bool wholeNumbers = false);

  HandlerList<float> onValueChanged;

  float MinValue() const { return minValue; }
  void SetMinValue(float value);
  float MaxValue() const { return maxValue; }
  void SetMaxValue(float value);
  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool value);

  float Value() const { return value; }
  void SetValue(float newValue) { Set(newValue, true); }
  void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
  // The value as a fraction of the range: 0 at the minimum, 1 at the maximum (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);

 private:
  float Constrain(float candidate) const;
  void Set(float newValue, bool notify);
  bool Refuse(float candidate, const char* what) const;

  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  float value = 0.0f;
};

}  // namespace redoubt
