#include "platform/AudioClips.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace redoubt {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
// A one-pole low-pass on the noise, and the gain that gives it back about the loudness of
// white noise.
constexpr float kNoiseSmoothing = 0.3f;
constexpr float kNoiseGain = 2.0f;

struct Recipe {
  float seconds = 0.12f;
  float startPitch = 660.0f;  // Hz, sliding to endPitch over the clip
  float endPitch = 660.0f;
  float noise = 0.0f;         // share of white noise against the tone
  float attack = 0.005f;      // seconds to full loudness, then an exponential fade
  float decay = 12.0f;        // fade rate per second
  float loudness = 0.35f;
  bool square = false;        // a hollower, buzzier tone
  float harmonic = 0.0f;      // share of the fifth above, for bell-like sounds
};

bool Has(std::string_view name, std::string_view word) { return name.find(word) != std::string_view::npos; }

Recipe RecipeFor(std::string_view name) {
  // A released bomb whistles down as it falls.
  if (Has(name, "bomb")) return {0.6f, 1800.0f, 600.0f, 0.08f, 0.05f, 2.5f, 0.2f};
  if (Has(name, "explosion")) return {0.45f, 120.0f, 40.0f, 0.85f, 0.002f, 7.0f, 0.45f};
  if (Has(name, "death")) return {0.25f, 520.0f, 110.0f, 0.25f, 0.004f, 10.0f, 0.3f, true};
  if (Has(name, "shield")) return {0.2f, 880.0f, 1320.0f, 0.1f, 0.003f, 14.0f, 0.22f, false, 0.3f};
  if (Has(name, "redoubt")) return {0.22f, 180.0f, 90.0f, 0.5f, 0.002f, 12.0f, 0.4f};
  if (Has(name, "shot")) return {0.08f, 1400.0f, 500.0f, 0.15f, 0.001f, 30.0f, 0.18f, true};
  if (Has(name, "hit")) return {0.07f, 300.0f, 180.0f, 0.6f, 0.001f, 40.0f, 0.25f};
  if (Has(name, "coin")) return {0.16f, 1320.0f, 1760.0f, 0.0f, 0.002f, 14.0f, 0.22f, false, 0.4f};
  if (Has(name, "crystal")) return {0.22f, 1760.0f, 2350.0f, 0.0f, 0.002f, 10.0f, 0.18f, false, 0.5f};
  // A toggle flips up a fifth; a button's click is a shorter blip falling a little.
  if (Has(name, "toggle")) return {0.07f, 700.0f, 1050.0f, 0.05f, 0.001f, 40.0f, 0.16f};
  if (Has(name, "select")) return {0.05f, 1050.0f, 880.0f, 0.1f, 0.001f, 55.0f, 0.16f};
  // A pitch of its own from the name, between 400 and 1000 Hz.
  std::uint32_t hash = 2166136261u;
  for (char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  const float pitch = 400.0f + static_cast<float>(hash % 600u);
  return {0.12f, pitch, pitch, 0.0f, 0.005f, 16.0f, 0.2f};
}

// Adds one tone of the recipe into samples from startSecond on.
void AddTone(std::vector<float>& samples, const Recipe& recipe, float startSecond, int sampleRate) {
  const auto rate = static_cast<float>(sampleRate);
  const auto count = static_cast<std::size_t>(recipe.seconds * rate);
  const auto offset = static_cast<std::size_t>(startSecond * rate);
  if (samples.size() < offset + count) samples.resize(offset + count, 0.0f);
  // Its own generator: making sounds must not move the game's shared random numbers.
  std::uint32_t noiseState = 0x9E3779B9u;
  float phase = 0.0f;
  float fifthPhase = 0.0f;
  float rumble = 0.0f;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float progress = t / recipe.seconds;
    const float pitch = recipe.startPitch + (recipe.endPitch - recipe.startPitch) * progress;
    phase += kTau * pitch / rate;
    if (phase > kTau) phase -= kTau;
    fifthPhase += kTau * pitch * 1.5f / rate;
    if (fifthPhase > kTau) fifthPhase -= kTau;
    float tone = std::sin(phase);
    // A square's edges and white noise jump from one sample to the next and click in the mix:
    // the square's corners are rounded and the noise is softened to a rumble.
    if (recipe.square) tone = 0.6f * std::tanh(3.0f * tone);
    tone += recipe.harmonic * std::sin(fifthPhase);
    noiseState = noiseState * 1664525u + 1013904223u;
    rumble += kNoiseSmoothing * (static_cast<float>(noiseState >> 8) / 8388608.0f - 1.0f - rumble);
    const float noise = rumble * kNoiseGain;
    const float envelope = (t < recipe.attack ? t / recipe.attack : std::exp(-(t - recipe.attack) * recipe.decay)) *
                           // a short fade at the very end, so no clip stops with a click
                           std::fmin(1.0f, (recipe.seconds - t) * 200.0f);
    samples[offset + i] += recipe.loudness * envelope * (tone * (1.0f - recipe.noise) + noise * recipe.noise);
  }
}

// A bell-like note of a little tune.
Recipe Note(float pitch, float seconds, float loudness) {
  return {seconds, pitch, pitch, 0.0f, 0.004f, 9.0f, loudness, false, 0.3f};
}

}  // namespace

std::vector<float> SynthesiseClip(std::string_view name, int sampleRate) {
  std::vector<float> samples;
  // The moments of progress are little tunes, each its own: a purchase two bright notes, a
  // level-up a rising arpeggio, a collected reward a sparkle of three, a finished mission a
  // short fanfare.
  if (Has(name, "purchase")) {
    AddTone(samples, Note(1318.5f, 0.09f, 0.16f), 0.0f, sampleRate);
    AddTone(samples, Note(1975.5f, 0.16f, 0.16f), 0.06f, sampleRate);
  } else if (Has(name, "level up")) {
    const float arpeggio[] = {523.3f, 659.3f, 784.0f, 1046.5f};
    for (int i = 0; i < 4; ++i) AddTone(samples, Note(arpeggio[i], i == 3 ? 0.2f : 0.1f, 0.17f), 0.08f * i, sampleRate);
  } else if (Has(name, "reward")) {
    const float sparkle[] = {2093.0f, 1568.0f, 2637.0f};
    for (int i = 0; i < 3; ++i) AddTone(samples, Note(sparkle[i], 0.14f, 0.13f), 0.05f * i, sampleRate);
  } else if (Has(name, "mission")) {
    AddTone(samples, {0.12f, 784.0f, 784.0f, 0.0f, 0.004f, 6.0f, 0.14f, true}, 0.0f, sampleRate);
    AddTone(samples, {0.26f, 1046.5f, 1046.5f, 0.0f, 0.004f, 5.0f, 0.14f, true, 0.2f}, 0.11f, sampleRate);
  } else {
    AddTone(samples, RecipeFor(name), 0.0f, sampleRate);
  }
  return samples;
}

}  // namespace redoubt
