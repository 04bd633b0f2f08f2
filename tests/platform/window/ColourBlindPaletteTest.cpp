#include "platform/window/ColourBlindPalette.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace redoubt {
namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double Gamma(double c) {
  c = std::clamp(c, 0.0, 1.0);
  return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055;
}

struct Rgb {
  double r, g, b;
};

// Full-severity dichromacy in linear RGB (Machado, Oliveira and Fernandes 2009).
Rgb Simulated(Rgb c, const Matrix* m) {
  if (m == nullptr) return c;
  const double lin[3] = {Linear(c.r), Linear(c.g), Linear(c.b)};
  double out[3];
  for (int i = 0; i < 3; ++i) out[i] = Gamma((*m)[i][0] * lin[0] + (*m)[i][1] * lin[1] + (*m)[i][2] * lin[2]);
  return {out[0], out[1], out[2]};
}

// CIE76 colour difference: about 2 is just noticeable, above 10 plainly different.
double DeltaE(Rgb a, Rgb b) {
  const auto lab = [](Rgb c) {
    const double r = Linear(c.r), g = Linear(c.g), bl = Linear(c.b);
    const double xyz[3] = {(0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047, 0.2126 * r + 0.7152 * g + 0.0722 * bl,
                           (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i) f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116.0;
    return std::array<double, 3>{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
  };
  const auto p = lab(a);
  const auto q = lab(b);
  return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

struct Meaning {
  const char* name;
  Color color;  // as the game draws it
};

// The colours that tell the player something, and the field they are seen on.
constexpr Meaning kField{"the field", {0.05f, 0.07f, 0.09f, 1.0f}};
constexpr std::array<Meaning, 4> kBars = {{{"health full", {0.2f, 0.85f, 0.25f, 1.0f}},
                                           {"health low", {0.9f, 0.15f, 0.1f, 1.0f}},
                                           {"shield full", {0.45f, 0.8f, 1.0f, 1.0f}},
                                           {"shield low", {0.2f, 0.3f, 0.85f, 1.0f}}}};
constexpr std::array<Meaning, 6> kAttackers = {{{"plain", {0.45f, 0.85f, 0.3f, 1.0f}},
                                                {"dodging", {0.3f, 0.9f, 0.9f, 1.0f}},
                                                {"absorbing", {0.65f, 0.45f, 0.25f, 1.0f}},
                                                {"shielded", {0.35f, 0.5f, 1.0f, 1.0f}},
                                                {"reflecting", {0.85f, 0.85f, 0.95f, 1.0f}},
                                                {"exploding", {1.0f, 0.4f, 0.1f, 1.0f}}}};
constexpr std::array<Meaning, 2> kLoot = {{{"coin", {1.0f, 0.82f, 0.1f, 1.0f}}, {"crystal", {0.6f, 0.35f, 1.0f, 1.0f}}}};

struct Vision {
  const char* name;
  Matrix matrix;
};
const std::array<Vision, 3> kVisions = {{
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
}};

// The closest pair of colours that must be told apart, as seen with matrix, in palette.
std::pair<double, std::string> ClosestPair(const Matrix* matrix, Color (*palette)(Color)) {
  const auto seen = [&](const Meaning& m) {
    const Color c = palette(m.color);
    return Simulated({c.r, c.g, c.b}, matrix);
  };
  std::pair<double, std::string> closest{1e9, ""};
  const auto pair = [&](const Meaning& a, const Meaning& b) {
    const double d = DeltaE(seen(a), seen(b));
    if (d < closest.first) closest = {d, std::string(a.name) + " / " + b.name};
  };
  pair(kBars[0], kBars[2]);
  pair(kBars[1], kBars[3]);
  pair(kBars[0], kBars[3]);
  pair(kBars[1], kBars[2]);
  for (std::size_t i = 0; i < kAttackers.size(); ++i) {
    pair(kAttackers[i], kField);
    for (std::size_t j = i + 1; j < kAttackers.size(); ++j) pair(kAttackers[i], kAttackers[j]);
  }
  for (const Meaning& loot : kLoot) pair(loot, kField);
  pair(kLoot[0], kLoot[1]);
  return closest;
}

Color AsDrawn(Color c) { return c; }

// With each of the three common deficiencies, the palette keeps every pair that must be told
// apart (health from shield, the attacker kinds from each other and the field, loot from the
// field and each other) at least 20 apart, where the game's own colours let some come within a
// few of each other (a dodging and a reflecting attacker look alike to a red-blind player).
TEST(ColourBlindPalette, KeepsTheColoursThatMatterApartWithEachCommonDeficiency) {
  for (const Vision& vision : kVisions) {
    SCOPED_TRACE(vision.name);
    const auto safe = ClosestPair(&vision.matrix, &ColourBlindSafe);
    EXPECT_GE(safe.first, 20.0) << safe.second;
  }
  const auto usual = ClosestPair(&kVisions[0].matrix, &AsDrawn);
  EXPECT_LT(usual.first, 10.0) << usual.second << ": the usual colours need the palette";
  // Still plainly apart for everyone else.
  EXPECT_GE(ClosestPair(nullptr, &ColourBlindSafe).first, 30.0);
}

// Greys and white keep their colour, a boss's darker body goes to a darker copy of its kind's
// new colour, and alpha stays.
TEST(ColourBlindPalette, KeepsGreysDarkensWithTheColourAndKeepsAlpha) {
  for (const Color grey : {Color{0.5f, 0.5f, 0.5f, 1.0f}, Color{1.0f, 1.0f, 1.0f, 1.0f}, Color{0.05f, 0.07f, 0.09f, 1.0f}}) {
    const Color out = ColourBlindSafe(grey);
    EXPECT_NEAR(out.r, grey.r, 0.03f);
    EXPECT_NEAR(out.g, grey.g, 0.03f);
    EXPECT_NEAR(out.b, grey.b, 0.03f);
  }
  const Color kind = ColourBlindSafe(kAttackers[0].color);
  const Color boss = ColourBlindSafe({0.45f * 0.7f, 0.85f * 0.7f, 0.3f * 0.7f, 1.0f});
  EXPECT_NEAR(boss.g, kind.g * 0.7f, 0.01f);
  EXPECT_NEAR(boss.b, kind.b * 0.7f, 0.01f);
  EXPECT_EQ(ColourBlindSafe({0.2f, 0.85f, 0.25f, 0.4f}).a, 0.4f);
}

}  // namespace
}  // namespace redoubt
