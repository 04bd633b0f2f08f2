#pragma once
// The game's audio output: named clips (mono samples made at start-up) played on a fixed set
// of voices and mixed into one stream. The window's audio device pulls the mix from its own
// thread; the game plays and stops clips from the frame loop, so the voices are behind a lock.
// Until a device opens it the output is silent: Play returns an empty handle and nothing is
// mixed, which is how headless runs stay quiet.

#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace redoubt {

struct AudioHandle {
  std::uint32_t voice = 0;
  std::uint32_t generation = 0;  // 0: no sound
  bool Valid() const { return generation != 0; }
  bool operator==(const AudioHandle&) const = default;
};

class Audio {
 public:
  static constexpr int kSampleRate = 44100;
  // More sounds at once only muddy the mix; a new one-shot takes the oldest one-shot's voice.
  static constexpr int kVoiceLimit = 16;
  // A sound never starts, stops or comes round its loop with a step: it rises from silence over
  // at least this many samples (5.8 ms, or half a shorter clip), falls to silence over as many
  // at its end or when it is stopped or displaced, and a loop's last samples blend into its first.
  static constexpr int kRampSamples = 256;

  // The process's one output.
  static Audio& Current();

  // Keeps a clip under its name, replacing one of the same name.
  void AddClip(const std::string& name, std::vector<float> samples);
  bool HasClip(std::string_view name) const;
  // The device calls these when it starts and stops pulling; closing silences every voice.
  void SetOpen(bool open);
  bool IsOpen() const;

  // Starts the clip at volume (0 to 1), rising from silence over fadeSeconds (at least the
  // ramp); an empty handle
  // when the output is closed, the clip is unknown or every voice holds a looping sound.
  AudioHandle Play(std::string_view clip, float volume, bool loop, float fadeSeconds = 0.0f);
  // Ends the sound; what is left of it falls to silence over the ramp.
  void Stop(AudioHandle handle);
  // Lowers the sound to silence over seconds (at least the ramp), then ends it.
  void FadeOut(AudioHandle handle, float seconds);
  // Ends every sound that is not a loop (the effects), as when the player switches them off.
  void StopOneShots();
  // False once a one-shot has played to its end or been stopped or its voice taken.
  bool IsPlaying(AudioHandle handle) const;
  int VoicesPlaying() const;

  // Adds the next out.size() samples of every playing voice into out (which the caller
  // clears), ending one-shots that reach their end. Allocates nothing.
  void Mix(std::span<float> out);

  // Drops every clip and voice and closes the output (tests, and the end of a window run).
  void Reset();

 private:
  // The last moments of a sound stopped or displaced on a voice, falling to silence.
  struct Tail {
    const std::vector<float>* samples = nullptr;  // none: nothing is falling
    std::size_t position = 0;
    float level = 0.0f;  // volume × gain when it was stopped
    int left = 0;        // samples until silence
    bool loop = false;
  };
  struct Voice {
    const std::vector<float>* samples = nullptr;  // none: the voice is free
    std::size_t position = 0;
    float volume = 1.0f;
    float gain = 1.0f;      // the fade's share of volume, 0 to 1
    float gainStep = 0.0f;  // per sample: up while fading in, down while fading out
    bool loop = false;
    std::uint32_t generation = 0;
    std::uint64_t startedAt = 0;
    Tail tail;
  };

  // Moves the voice's sound to its tail and frees the voice (the lock is held).
  static void Release(Voice& voice);
  // The ramp at a clip's edges: kRampSamples, or half of a shorter clip.
  static std::size_t EdgeRamp(std::size_t size);
  // The clip's sample at position, its last ramp falling to silence (a one-shot) or blended
  // into its first (a loop).
  static float SampleAt(const std::vector<float>& samples, std::size_t position, bool loop);
  // Where a loop goes on after its last sample: past the start its blend already played.
  static std::size_t LoopStart(const std::vector<float>& samples);

  mutable std::mutex lock;
  std::map<std::string, std::vector<float>, std::less<>> clips;
  Voice voices[kVoiceLimit];
  std::uint32_t nextGeneration = 1;
  std::uint64_t playsStarted = 0;
  bool open = false;
};

}  // namespace redoubt
