/*
 * Mixes up to sixteen clips into one float stream, with a short ramp wherever a sound starts,
 * ends, loops or is cut off. Play claims a voice that points straight into the clip map, and Mix
 * then advances that voice sample by sample until it ends. Sounds cut short move to the voice's
 * tail, so the voice can carry a new sound while the old one fades. Handles pair a voice index
 * with a generation, which keeps a stale handle from touching a later sound. Every public method
 * except Current takes the one non-recursive lock, so none may call another while holding it.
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
  // Inserting into a std::map moves no existing element, so the pointers other voices hold stay
  // valid.
  clips[name] = std::move(samples);
}

bool Audio::HasClip(std::string_view name) const {
  const std::lock_guard guard(lock);
  return clips.find(name) != clips.end();
}

void Audio::Release(Voice& voice) {
  // A sound at zero level leaves no tail, and an earlier tail on this voice then goes on falling
  // undisturbed.
  if (voice.samples != nullptr && voice.volume * voice.gain > 0.0f) {
    voice.tail = {voice.samples, voice.position, voice.volume * voice.gain, kRampSamples, voice.loop};
  }
  voice.samples = nullptr;
}

std::size_t Audio::EdgeRamp(std::size_t size) { return std::min<std::size_t>(kRampSamples, size / 2); }

std::size_t Audio::LoopStart(const std::vector<float>& samples) { return EdgeRamp(samples.size()); }

float Audio::SampleAt(const std::vector<float>& samples, std::size_t position, bool loop) {
  const std::size_t size = samples.size();
  const std::size_t ramp = EdgeRamp(size);
  const float own = samples[position];
  if (ramp == 0 || position + ramp < size) return own;
  // For 1000 samples the ramp is 256: position 744 gives into 0 and through 1/257, position 999
  // gives into 255 and through 256/257.
  const std::size_t into = position + ramp - size;
  const float through = static_cast<float>(into + 1) / static_cast<float>(ramp + 1);
  // A one-shot falls to silence at its end; a loop fades into its own beginning, so the jump
  // back lands where it already stands.
  if (!loop) return own * (1.0f - through);
  return own + (samples[into] - own) * through;
}

void Audio::SetOpen(bool value) {
  const std::lock_guard guard(lock);
  open = value;
  if (!open) {
    // This also zeroes the generations, so handles given out before no longer match;
    // nextGeneration keeps counting and does not hand their numbers out again soon.
    for (Voice& voice : voices) voice = Voice{};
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
  if (found == clips.end() || found->second.empty()) return {};
  Voice* chosen = nullptr;
  for (Voice& voice : voices) {
    if (voice.samples == nullptr) {
      chosen = &voice;
      break;
    }
    // Reached only for busy voices: remembers the oldest one-shot in case no voice turns out to be
    // free. Loops are never displaced.
    if (!voice.loop && (chosen == nullptr || voice.startedAt < chosen->startedAt)) chosen = &voice;
  }
  if (chosen == nullptr) return {};
  Release(*chosen);  // a displaced one-shot falls silent rather than stopping dead
  chosen->samples = &found->second;
  chosen->position = 0;
  chosen->volume = std::clamp(volume, 0.0f, 1.0f);
  chosen->gain = 0.0f;
  // With no fade, a 100-sample clip has a ramp of 50 and gains 1/50 per sample; the 1.0 keeps the
  // divisor above zero for a one-sample clip.
  chosen->gainStep =
      1.0f / std::max({fadeSeconds * kSampleRate, static_cast<float>(EdgeRamp(found->second.size())), 1.0f});
  chosen->loop = loop;
  chosen->generation = nextGeneration++;
  // Zero marks an empty handle, so the counter skips it when it wraps.
  if (nextGeneration == 0) nextGeneration = 1;
  chosen->startedAt = playsStarted++;
  return {static_cast<std::uint32_t>(chosen - voices), chosen->generation};
}

void Audio::Stop(AudioHandle handle) {
  const std::lock_guard guard(lock);
  if (!handle.Valid() || handle.voice >= kVoiceLimit) return;
  Voice& voice = voices[handle.voice];
  if (voice.generation == handle.generation) Release(voice);
}

void Audio::FadeOut(AudioHandle handle, float seconds) {
  const std::lock_guard guard(lock);
  if (!handle.Valid() || handle.voice >= kVoiceLimit) return;
  Voice& voice = voices[handle.voice];
  if (voice.generation != handle.generation || voice.samples == nullptr) return;
  // The fall starts from the present gain, so a sound still fading in does not jump: at gain 0.5
  // over 0.1 s the step is -0.5/4410.
  voice.gainStep = -voice.gain / std::max(seconds * kSampleRate, static_cast<float>(kRampSamples));
  // A zero step would never bring the gain down in Mix, and a silent loop would hold its voice
  // forever.
  if (voice.gainStep == 0.0f) voice.samples = nullptr;  // already silent
}

void Audio::StopOneShots() {
  const std::lock_guard guard(lock);
  for (Voice& voice : voices) {
    if (!voice.loop) Release(voice);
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
    Tail& tail = voice.tail;
    for (std::size_t i = 0; tail.samples != nullptr && i < out.size(); ++i) {
      if (tail.position >= tail.samples->size()) {
        if (!tail.loop) {
          tail.samples = nullptr;
          break;
        }
        tail.position = LoopStart(*tail.samples);
      }
      // Runs from 256/257 down to 1/257 as left counts from 256 to 1.
      const float fall = static_cast<float>(tail.left) / static_cast<float>(kRampSamples + 1);
      out[i] += SampleAt(*tail.samples, tail.position++, tail.loop) * tail.level * fall;
      if (--tail.left <= 0) tail.samples = nullptr;
    }
    if (voice.samples == nullptr) continue;
    const std::vector<float>& samples = *voice.samples;
    for (float& sample : out) {
      if (voice.position >= samples.size()) {
        if (!voice.loop) {
          voice.samples = nullptr;
          break;
        }
        voice.position = LoopStart(samples);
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
      sample += SampleAt(samples, voice.position, voice.loop) * voice.volume * voice.gain;
      ++voice.position;
    }
    // Frees a one-shot that ended exactly with this buffer now, so IsPlaying and Play need not
    // wait for the next Mix.
    if (voice.samples != nullptr && !voice.loop && voice.position >= samples.size()) voice.samples = nullptr;
  }
  // Many sounds at once must not wrap around in the device's format.
  for (float& sample : out) sample = std::clamp(sample, -1.0f, 1.0f);
}

void Audio::Reset() {
  const std::lock_guard guard(lock);
  open = false;
  // Voices point into the clips, so both are dropped under the same lock.
  for (Voice& voice : voices) voice = Voice{};
  clips.clear();
}

}  // namespace redoubt
