/*
 * Checks that a slider keeps its value within its bounds and notifies listeners only when the
 * value really changes. Values go in through the setters and are compared with the stored value
 * and with the list of values heard.
 */
#include "platform/ui/Slider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace redoubt {
namespace {

TEST(Slider, ClampsAndRoundsEveryValueItIsGiven) {
  struct Case {
    float min;
    float max;
    bool whole;
    float input;
    float expected;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // Whole sliders round halves to the even number, so 2.5 gives 2 and 3.5 gives 4. Infinity is
  // clamped to the maximum, and the reversed range 5..-5 turns 7 into 5.
  const std::vector<Case> cases = {
      {0.0f, 1.0f, false, 0.25f, 0.25f}, {0.0f, 1.0f, false, 1.5f, 1.0f},   {0.0f, 1.0f, false, -3.0f, 0.0f},
      {0.0f, 1.0f, false, inf, 1.0f},    {1.0f, 10.0f, true, 2.5f, 2.0f},   {1.0f, 10.0f, true, 3.5f, 4.0f},
      {1.0f, 10.0f, true, 0.0f, 1.0f},   {1.0f, 10.0f, true, 12.7f, 10.0f}, {5.0f, -5.0f, false, 7.0f, 5.0f},
  };
  Scene scene;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.min << ".." << c.max << " whole " << c.whole << " <- " << c.input);
    Slider& slider = scene.CreateObject("Bar").AddComponent<Slider>(c.min, c.max, c.min, c.whole);
    slider.SetValue(c.input);
    EXPECT_EQ(slider.Value(), c.expected);
  }
}

TEST(Slider, NotifiesOnlyRealChangesIncludingThoseOfABoundAndRefusesNotANumber) {
  Scene scene;
  Slider& slider = scene.CreateObject("Progress").AddComponent<Slider>(0.0f, 10.0f, 5.0f);
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&heard](float value) { heard.push_back(value); });
  slider.SetValue(5.0f);
  slider.SetValue(20.0f);
  slider.SetValue(30.0f);  // still the maximum
  slider.SetValueWithoutNotify(2.0f);
  // The silent 2 no longer fits under the new maximum, so it is pulled down to 1 and that change
  // is heard.
  slider.SetMaxValue(1.0f);
  EXPECT_EQ(heard, (std::vector<float>{10.0f, 1.0f}));
  EXPECT_FLOAT_EQ(slider.NormalizedValue(), 1.0f);
  // The range is now 0..1, so the normalized and the actual value are the same.
  slider.SetNormalizedValue(0.5f);
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);

  LogCapture log;
  slider.SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
  EXPECT_TRUE(log.Contains("not a number"));
}

}  // namespace
}  // namespace redoubt
