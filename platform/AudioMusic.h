#pragma once
// The battle's music, made at start-up like every other sound: a calm loop of four bars
// (A minor, F, C, G) of soft pad chords, a bass line and a quiet arpeggio. Every note is laid
// into the loop with its tail wrapped round to the start, so the loop point is as smooth as
// any other moment of it. MusicPlayer keeps the loop playing while the music setting is on.

#include <string_view>
#include <vector>

#include "platform/Audio.h"

namespace redoubt {

inline constexpr std::string_view kBattleThemeClip = "battle theme";

// Mono samples from -1 to 1 at sampleRate, a whole number of bars long.
std::vector<float> SynthesiseBattleTheme(int sampleRate);

class MusicPlayer {
 public:
  static constexpr float kVolume = 0.5f;
  static constexpr float kFadeSeconds = 0.4f;

  // Starts the loop (fading in) when on and it is not playing, fades it out when off. Does
  // nothing while the output is closed, so headless runs stay silent.
  void Follow(Audio& audio, bool on);
  bool Playing(const Audio& audio) const { return audio.IsPlaying(handle); }

 private:
  AudioHandle handle;
  bool on = false;
};

}  // namespace redoubt
