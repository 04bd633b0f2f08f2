#include "platform/AudioMusic.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

namespace redoubt {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kBeatsPerMinute = 72.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;

// Semitones from A4 (440 Hz).
double Pitch(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

struct Note {
  double startBeat;
  double beats;
  int semitones;
  double loudness;
  double attack;    // seconds
  double release;   // seconds after the note's length, fading to silence
  double overtone;  // share of the octave above, for a warmer colour
};

// Adds one note into the loop, wrapping what runs past the end round to the start. The
// envelope begins and ends at silence, so no note starts or stops with a step.
void AddNote(std::vector<float>& loop, int sampleRate, double secondsPerBeat, const Note& note) {
  const double rate = sampleRate;
  const double frequency = Pitch(note.semitones);
  const double held = note.beats * secondsPerBeat;
  const double total = held + note.release;
  const auto start = static_cast<std::size_t>(std::llround(note.startBeat * secondsPerBeat * rate));
  const auto count = static_cast<std::size_t>(total * rate);
  const std::size_t size = loop.size();
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    double envelope = 1.0;
    if (t < note.attack) {
      // A raised-cosine rise: no corner at either end.
      envelope = 0.5 - 0.5 * std::cos(std::numbers::pi * t / note.attack);
    } else if (t > held) {
      const double fall = std::min(1.0, (t - held) / note.release);
      envelope = 0.5 + 0.5 * std::cos(std::numbers::pi * fall);
    }
    const double tone = std::sin(kTau * frequency * t) + note.overtone * std::sin(2.0 * kTau * frequency * t);
    loop[(start + i) % size] += static_cast<float>(note.loudness * envelope * tone);
  }
}

}  // namespace

std::vector<float> SynthesiseBattleTheme(int sampleRate) {
  const double secondsPerBeat = 60.0 / kBeatsPerMinute;
  const auto length =
      static_cast<std::size_t>(std::llround(kBars * kBeatsPerBar * secondsPerBeat * static_cast<double>(sampleRate)));
  std::vector<float> loop(length, 0.0f);
  if (length == 0) return loop;

  // Chord tones in semitones from A4, one chord a bar, and the bass's root two octaves down.
  struct Chord {
    int tones[3];
    int root;
  };
  const Chord chords[kBars] = {
      {{0, 3, 7}, -24},    // A minor
      {{-4, 0, 3}, -28},   // F
      {{-9, -5, -2}, -21}, // C
      {{-2, 2, 5}, -26},   // G
  };
  for (int bar = 0; bar < kBars; ++bar) {
    const Chord& chord = chords[bar];
    const double barStart = bar * kBeatsPerBar;
    // The pad: long, slow to rise, its release overlapping the next chord.
    for (int tone : chord.tones) {
      AddNote(loop, sampleRate, secondsPerBeat, {barStart, kBeatsPerBar, tone - 12, 0.07, 0.6, 1.2, 0.25});
    }
    // The bass: the root on the first beat, the fifth on the third.
    AddNote(loop, sampleRate, secondsPerBeat, {barStart, 1.8, chord.root, 0.16, 0.02, 0.4, 0.35});
    AddNote(loop, sampleRate, secondsPerBeat, {barStart + 2.0, 1.8, chord.root + 7, 0.13, 0.02, 0.4, 0.35});
    // The arpeggio: the chord's tones up and down in eighths, quiet and short.
    const int order[8] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int step = 0; step < 8; ++step) {
      AddNote(loop, sampleRate, secondsPerBeat,
              {barStart + step * 0.5, 0.3, chord.tones[order[step]] + 12, 0.035, 0.01, 0.35, 0.1});
    }
  }
  // Quiet enough to sit under the effects.
  float peak = 0.0f;
  for (float sample : loop) peak = std::max(peak, std::fabs(sample));
  if (peak > 0.0f) {
    const float gain = 0.35f / peak;
    for (float& sample : loop) sample *= gain;
  }
  return loop;
}

void MusicPlayer::Follow(Audio& audio, bool wanted) {
  if (!audio.IsOpen()) {
    on = false;
    return;
  }
  if (wanted && (!on || !audio.IsPlaying(handle))) {
    handle = audio.Play(kBattleThemeClip, kVolume, true, kFadeSeconds);
    on = handle.Valid();
  } else if (!wanted && on) {
    audio.FadeOut(handle, kFadeSeconds);
    on = false;
  }
}

}  // namespace redoubt
