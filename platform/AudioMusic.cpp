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

// A sine and cosine of a phase that grows by a fixed step each sample, turned on by one complex
// multiplication instead of a call to sin per sample. Every kResync samples it starts again from
// the exact values, so rounding cannot build up over a long note: the tone stays within 1e-12 of
// sin and cos of the phase (a sample of the output moves by 3e-5 at the device's 16 bits).
class Oscillator {
 public:
  static constexpr std::size_t kResync = 1024;

  Oscillator(double startPhase, double step) : start(startPhase), step(step), turnCos(std::cos(step)), turnSin(std::sin(step)) {
    Resync(0);
  }
  double Sin() const { return sine; }
  double Cos() const { return cosine; }
  // Moves to sample n + 1 of the phase after sample n.
  void Advance(std::size_t n) {
    if ((n + 1) % kResync == 0) {
      Resync(n + 1);
      return;
    }
    const double nextSine = sine * turnCos + cosine * turnSin;
    cosine = cosine * turnCos - sine * turnSin;
    sine = nextSine;
  }

 private:
  void Resync(std::size_t n) {
    const double phase = start + step * static_cast<double>(n);
    sine = std::sin(phase);
    cosine = std::cos(phase);
  }
  double start;
  double step;
  double turnCos;
  double turnSin;
  double sine = 0.0;
  double cosine = 1.0;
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
  // The samples of the rise (t < attack) and of the hold (t <= held), as the times they stand for.
  std::size_t rising = 0;
  while (rising < count && static_cast<double>(rising) / rate < note.attack) ++rising;
  std::size_t holding = rising;
  while (holding < count && !(static_cast<double>(holding) / rate > held)) ++holding;
  // The octave above is sin(2x) = 2 sin(x) cos(x): one oscillator makes both.
  Oscillator tone(0.0, kTau * frequency / rate);
  Oscillator rise(0.0, std::numbers::pi / (note.attack * rate));
  const double fallStart = holding < count ? (static_cast<double>(holding) / rate - held) / note.release : 0.0;
  Oscillator fall(std::numbers::pi * fallStart, std::numbers::pi / (note.release * rate));
  for (std::size_t i = 0; i < count; ++i) {
    double envelope = 1.0;
    if (i < rising) {
      // A raised-cosine rise: no corner at either end.
      envelope = 0.5 - 0.5 * rise.Cos();
      rise.Advance(i);
    } else if (i >= holding) {
      const std::size_t n = i - holding;
      const double fallen = fallStart + static_cast<double>(n) / (note.release * rate);
      envelope = fallen >= 1.0 ? 0.0 : 0.5 + 0.5 * fall.Cos();
      fall.Advance(n);
    }
    const double sine = tone.Sin();
    const double value = sine + note.overtone * (2.0 * sine * tone.Cos());
    tone.Advance(i);
    loop[(start + i) % size] += static_cast<float>(note.loudness * envelope * value);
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
