#pragma once
// A colour gradient over 0..1 for bars: stops in rising order, linear between them.

#include <algorithm>
#include <vector>

#include "platform/Color.h"

namespace redoubt {

struct ColorGradient {
  struct Stop {
    float at = 0.0f;
    Color color;
  };
  std::vector<Stop> stops;

  Color Evaluate(float t) const {
    if (stops.empty()) return Color::White();
    if (!(t > stops.front().at)) return stops.front().color;  // also NaN
    for (std::size_t i = 1; i < stops.size(); ++i) {
      if (t <= stops[i].at) {
        const Stop& a = stops[i - 1];
        const Stop& b = stops[i];
        const float span = b.at - a.at;
        const float k = span > 0.0f ? (t - a.at) / span : 1.0f;
        return {a.color.r + (b.color.r - a.color.r) * k, a.color.g + (b.color.g - a.color.g) * k,
                a.color.b + (b.color.b - a.color.b) * k, a.color.a + (b.color.a - a.color.a) * k};
      }
    }
    return stops.back().color;
  }

  // Red when empty, yellow at half, green when full.
  static ColorGradient RedToGreen() {
    return {{{0.0f, {0.9f, 0.15f, 0.1f, 1.0f}}, {0.5f, {0.95f, 0.8f, 0.1f, 1.0f}}, {1.0f, {0.2f, 0.85f, 0.25f, 1.0f}}}};
  }

  // The shield's charge: deep blue when low, light sky blue when full, so it is never taken
  // for the health bar beside it.
  static ColorGradient DeepToSkyBlue() {
    return {{{0.0f, {0.2f, 0.3f, 0.85f, 1.0f}}, {1.0f, {0.45f, 0.8f, 1.0f, 1.0f}}}};
  }
};

}  // namespace redoubt
