#pragma once
// The game's sounds, made from tones, noise and chirps at start-up, so no audio files ship.
// A clip's name picks its recipe by the words in it ("hit", "death", "shot", "bomb", "explosion",
// "coin", "crystal", "shield", "toggle", "select", and the tunes "purchase", "level up",
// "reward", "mission"); any other name gets a short soft tone of
// its own pitch, so a new sound in the content is never silent.

#include <string_view>
#include <vector>

namespace redoubt {

// Mono samples from -1 to 1 at sampleRate; short (under half a second) and quiet.
std::vector<float> SynthesiseClip(std::string_view name, int sampleRate);

}  // namespace redoubt
