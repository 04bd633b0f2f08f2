/*
 * Plays named clips on a fixed array of voices: Play points a voice at a clip's samples, and Mix
 * reads through that pointer, adds to the output and frees the voice at the end. A voice is free
 * exactly when its samples pointer is null. Handles pair a voice index with a generation number,
 * so a handle to a voice since reused no longer matches. Each method that touches clips or voices
 * holds the one lock throughout, because the pointers lead straight into the clip map.
 */
#include "platform/Audio.h"

#include <algorithm>

namespace redoubt {

Audio& Audio::Current() {
  static Audio audio;
  return audio;
}

void Audio::AddClip(const std::string& name, std::vector<float> samples) {
  const std::lock_guard guard(lock);
  // A voice may be reading the clip being replaced.
  auto found = clips.find(name);
  if (found != clips.end()) {
    for (Voice& voice : voices) {
      if (voice.samples == &found->second) voice.samples = nullptr;
    }
  }
  // Assignment keeps the vector's address, so a voice not freed above would run on into the new
  // samples at its old position.
  clips[name] = std::move(samples);
}

bool Audio::HasClip(std::string_view name) const {
  const std::lock_guard guard(lock);
  return clips.find(name) != clips.end();
}

void Audio::SetOpen(bool value) {
  const std::lock_guard guard(lock);
  open = value;
  if (!open) {
    for (Voice& voice : voices) voice.samples = nullptr;
  }
}

bool Audio::IsOpen() const {
  const std::lock_guard guard(lock);
  return open;
}

AudioHandle Audio::Play(std::string_view clip, float volume, bool loop, float fadeSeconds) {
  const std::lock_guard guard(lock);
  if (!open) return {};
  const auto found = clips.find(clip);
  // Mix rewinds a loop and reads sample 0 unchecked, so an empty clip must never get a voice.
  if (found == clips.end() || found->second.empty()) return {};
  Voice* chosen = nullptr;
  // The first free voice wins; failing that, the one-shot with the lowest startedAt. Loops are
  // never taken.
  for (Voice& voice : voices) {
    if (voice.samples == nullptr) {
      chosen = &voice;
      break;
    }
    if (!voice.loop && (chosen == nullptr || voice.startedAt < chosen->startedAt)) chosen = &voice;
  }
  if (chosen == nullptr) return {};
  chosen->samples = &found->second;
  chosen->position = 0;
  chosen->volume = std::clamp(volume, 0.0f, 1.0f);
  const bool fades = fadeSeconds > 0.0f;
  chosen->gain = fades ? 0.0f : 1.0f;
  // A 0.5 second fade gives 1 / 22050 per sample.
  chosen->gainStep = fades ? 1.0f / (fadeSeconds * kSampleRate) : 0.0f;
  chosen->loop = loop;
  chosen->generation = nextGeneration++;
  // Skips 0 on wrap-around, since Valid reads it as no sound.
  if (nextGeneration == 0) nextGeneration = 1;
  chosen->startedAt = playsStarted++;
  return {static_cast<std::uint32_t>(chosen - voices), chosen->generation};
}

void Audio::Stop(AudioHandle handle) {
  const std::lock_guard guard(lock);
  if (!handle.Valid() || handle.voice >= kVoiceLimit) return;
  Voice& voice = voices[handle.voice];
  if (voice.generation == handle.generation) voice.samples = nullptr;
}

void Audio::FadeOut(AudioHandle handle, float seconds) {
  const std::lock_guard guard(lock);
  if (!handle.Valid() || handle.voice >= kVoiceLimit) return;
  Voice& voice = voices[handle.voice];
  if (voice.generation != handle.generation || voice.samples == nullptr) return;
  if (seconds <= 0.0f) {
    voice.samples = nullptr;
    return;
  }
  // Replaces any fade-in and falls from the current gain: at gain 0.5, a 2 second fade ends after
  // 1 second.
  voice.gainStep = -1.0f / (seconds * kSampleRate);
}

void Audio::StopOneShots() {
  const std::lock_guard guard(lock);
  for (Voice& voice : voices) {
    if (!voice.loop) voice.samples = nullptr;
  }
}

bool Audio::IsPlaying(AudioHandle handle) const {
  const std::lock_guard guard(lock);
  if (!handle.Valid() || handle.voice >= kVoiceLimit) return false;
  const Voice& voice = voices[handle.voice];
  return voice.generation == handle.generation && voice.samples != nullptr;
}

int Audio::VoicesPlaying() const {
  const std::lock_guard guard(lock);
  return static_cast<int>(std::count_if(std::begin(voices), std::end(voices),
                                        [](const Voice& voice) { return voice.samples != nullptr; }));
}

void Audio::Mix(std::span<float> out) {
  const std::lock_guard guard(lock);
  if (!open) return;
  for (Voice& voice : voices) {
    if (voice.samples == nullptr) continue;
    const std::vector<float>& samples = *voice.samples;
    for (float& sample : out) {
      if (voice.position >= samples.size()) {
        if (!voice.loop) {
          voice.samples = nullptr;
          break;
        }
        voice.position = 0;
      }
      if (voice.gainStep != 0.0f) {
        voice.gain += voice.gainStep;
        if (voice.gain >= 1.0f) {
          voice.gain = 1.0f;
          voice.gainStep = 0.0f;
        } else if (voice.gain <= 0.0f) {
          voice.samples = nullptr;  // faded out
          break;
        }
      }
      sample += samples[voice.position++] * voice.volume * voice.gain;
    }
    // A 100-sample one-shot filling a 100-sample buffer leaves the loop before the end check, so
    // it is freed here.
    if (voice.samples != nullptr && !voice.loop && voice.position >= samples.size()) voice.samples = nullptr;
  }
  // Many sounds at once must not wrap around in the device's format.
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void Audio::Reset() {
  const std::lock_guard guard(lock);
  open = false;
  // nextGeneration is not rewound, so handles from before the reset don't match later sounds.
  for (Voice& voice : voices) voice = Voice{};
  clips.clear();
}

}  // namespace redoubt
