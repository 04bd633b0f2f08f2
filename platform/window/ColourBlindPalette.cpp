#include "platform/window/ColourBlindPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace redoubt {

namespace {

struct Move {
  Color from;
  Color to;
};

// The field's colours as the game draws them, and where the palette puts each.
constexpr std::array<Move, 13> kMoves = {{
    {{1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}},      // greys and white stay
    {{0.2f, 0.85f, 0.25f, 1.0f}, {0.94f, 0.89f, 0.26f, 1.0f}},  // health, full: yellow
    {{0.9f, 0.15f, 0.1f, 1.0f}, {0.84f, 0.37f, 0.0f, 1.0f}},    // health, low: vermilion
    {{0.45f, 0.8f, 1.0f, 1.0f}, {0.3f, 0.6f, 1.0f, 1.0f}},      // shield bar, full: blue
    {{0.2f, 0.3f, 0.85f, 1.0f}, {0.1f, 0.3f, 0.8f, 1.0f}},      // shield bar, low: deep blue
    {{0.45f, 0.85f, 0.3f, 1.0f}, {0.0f, 0.55f, 0.35f, 1.0f}},   // plain attackers: bluish green
    {{0.3f, 0.9f, 0.9f, 1.0f}, {0.5f, 0.85f, 1.0f, 1.0f}},      // dodging: pale sky blue
    {{0.65f, 0.45f, 0.25f, 1.0f}, {0.8f, 0.47f, 0.65f, 1.0f}},  // absorbing: reddish purple
    {{0.35f, 0.5f, 1.0f, 1.0f}, {0.0f, 0.3f, 0.75f, 1.0f}},     // shielded: blue
    {{0.85f, 0.85f, 0.95f, 1.0f}, {0.95f, 0.95f, 0.95f, 1.0f}}, // reflecting: near white
    {{1.0f, 0.4f, 0.1f, 1.0f}, {0.84f, 0.37f, 0.0f, 1.0f}},     // exploding: vermilion
    {{1.0f, 0.82f, 0.1f, 1.0f}, {0.94f, 0.89f, 0.26f, 1.0f}},   // coins: yellow
    {{0.6f, 0.35f, 1.0f, 1.0f}, {0.85f, 0.7f, 1.0f, 1.0f}},     // crystals: pale violet
}};

float Brightest(Color c) { return std::max({c.r, c.g, c.b}); }

}  // namespace

Color ColourBlindSafe(Color color) {
  const float bright = Brightest(color);
  if (bright < 0.02f) return color;
  // Compared by hue and saturation: each colour and each named one at full brightness.
  const Color own{color.r / bright, color.g / bright, color.b / bright, 1.0f};
  float nearest[2] = {1e9f, 1e9f};
  const Move* moves[2] = {nullptr, nullptr};
  for (const Move& move : kMoves) {
    const float scale = Brightest(move.from);
    const float dr = own.r - move.from.r / scale;
    const float dg = own.g - move.from.g / scale;
    const float db = own.b - move.from.b / scale;
    const float distance = dr * dr + dg * dg + db * db;
    if (distance < nearest[0]) {
      nearest[1] = nearest[0];
      moves[1] = moves[0];
      nearest[0] = distance;
      moves[0] = &move;
    } else if (distance < nearest[1]) {
      nearest[1] = distance;
      moves[1] = &move;
    }
  }
  float shift[3] = {0.0f, 0.0f, 0.0f};
  float weights = 0.0f;
  for (int i = 0; i < 2; ++i) {
    if (moves[i] == nullptr) continue;
    const float weight = 1.0f / (nearest[i] + 1e-6f);
    const float scale = Brightest(moves[i]->from);
    shift[0] += weight * (moves[i]->to.r - moves[i]->from.r) / scale;
    shift[1] += weight * (moves[i]->to.g - moves[i]->from.g) / scale;
    shift[2] += weight * (moves[i]->to.b - moves[i]->from.b) / scale;
    weights += weight;
  }
  const auto moved = [&](float value, float by) { return std::clamp((value + by / weights) * bright, 0.0f, 1.0f); };
  return {moved(own.r, shift[0]), moved(own.g, shift[1]), moved(own.b, shift[2]), color.a};
}

}  // namespace redoubt
