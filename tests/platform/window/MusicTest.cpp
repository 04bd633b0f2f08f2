#include "platform/AudioMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "platform/Audio.h"

namespace redoubt {
namespace {

// The theme as it was first laid, with sin and cos called for every sample of every note: the
// oscillators that make it now must give the same loop.
constexpr double kTau = 2.0 * std::numbers::pi;
constexpr double kBeatsPerMinute = 72.0;
constexpr int kBeatsPerBar = 4;
constexpr int kBars = 4;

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

std::vector<float> ReferenceTheme(int sampleRate) {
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

TEST(BattleTheme, IsTheLoopThatSinAndCosPerSampleLayWithinAMillionthOfFullScale) {
  const std::vector<float> reference = ReferenceTheme(Audio::kSampleRate);
  const std::vector<float> theme = SynthesiseBattleTheme(Audio::kSampleRate);
  ASSERT_EQ(theme.size(), reference.size());
  // A millionth is 1/30 of the step of the device's 16-bit samples: no one can hear it.
  float largestDifference = 0.0f;
  std::size_t where = 0;
  for (std::size_t i = 0; i < theme.size(); ++i) {
    const float difference = std::fabs(theme[i] - reference[i]);
    if (difference > largestDifference) {
      largestDifference = difference;
      where = i;
    }
  }
  EXPECT_LE(largestDifference, 1e-6f) << "at sample " << where;
}

TEST(BattleTheme, ALoopOfWholeBarsWhoseEndRunsIntoItsStartAsSmoothlyAsAnyOtherMoment) {
  const std::vector<float> theme = SynthesiseBattleTheme(Audio::kSampleRate);
  // Four bars of four beats at 72 beats a minute.
  EXPECT_NEAR(static_cast<double>(theme.size()) / Audio::kSampleRate, 16 * 60.0 / 72.0, 1e-3);
  float peak = 0.0f;
  float largestStep = 0.0f;
  double energy = 0.0;
  for (std::size_t i = 0; i < theme.size(); ++i) {
    peak = std::max(peak, std::fabs(theme[i]));
    energy += theme[i] * theme[i];
    // The first sample has no predecessor here; its step from the last sample is compared after
    // the loop.
    if (i > 0) largestStep = std::max(largestStep, std::fabs(theme[i] - theme[i - 1]));
  }
  EXPECT_LE(peak, 0.4f) << "under the effects";
  // This is the root of the mean square, which one loud sample in an otherwise silent theme could
  // not lift over the limit.
  EXPECT_GT(std::sqrt(energy / static_cast<double>(theme.size())), 0.03) << "not silent";
  // No click where it comes round: the step from the last sample to the first is one of the
  // ordinary ones, and the first sample is not a jump up out of silence.
  EXPECT_LE(std::fabs(theme.front() - theme.back()), largestStep);
  EXPECT_GT(std::fabs(theme.front()), 1e-4f) << "the last bar's notes still sound across the loop point";
}

class MusicSetting : public ::testing::Test {
 protected:
  MusicSetting() {
    // Audio::Current is shared between tests, so it is reset before and after each one to keep
    // clips and voices from carrying over.
    audio.Reset();
    // A constant 0.2 makes the level independent of where in the clip playback stands: at full
    // volume the loudest sample is 0.2 times kVolume.
    audio.AddClip(std::string(kBattleThemeClip), std::vector<float>(1000, 0.2f));
  }
  ~MusicSetting() override { audio.Reset(); }

  // The loudest sample of the next count samples.
  float Loudest(std::size_t count) {
    std::vector<float> out(count, 0.0f);
    audio.Mix(out);
    float loudest = 0.0f;
    for (float sample : out) loudest = std::max(loudest, std::fabs(sample));
    return loudest;
  }

  Audio& audio = Audio::Current();
  MusicPlayer music;
};

TEST_F(MusicSetting, TheMusicFadesInWhileOnFadesOutWhenSwitchedOffAndComesBackWhenOnAgain) {
  const auto fade = static_cast<std::size_t>(MusicPlayer::kFadeSeconds * Audio::kSampleRate);
  music.Follow(audio, true);
  EXPECT_FALSE(music.Playing(audio)) << "nothing plays on a closed output";

  audio.SetOpen(true);
  music.Follow(audio, true);
  ASSERT_TRUE(music.Playing(audio));
  // An even rise reaches about a tenth of the full level by now; the limit is a fifth.
  EXPECT_LT(Loudest(fade / 10), 0.2f * MusicPlayer::kVolume * 0.2f) << "it rises from silence";
  // The result is not used: the call moves playback past the end of the fade, as the same call
  // does after switching off.
  Loudest(fade);
  EXPECT_NEAR(Loudest(500), 0.2f * MusicPlayer::kVolume, 1e-4f) << "then plays at its volume, round and round";
  music.Follow(audio, true);
  EXPECT_EQ(audio.VoicesPlaying(), 1) << "following the same setting starts nothing more";

  music.Follow(audio, false);
  EXPECT_GT(Loudest(fade / 10), 0.0f) << "it does not stop mid-wave";
  Loudest(fade);
  EXPECT_FALSE(music.Playing(audio));
  EXPECT_EQ(Loudest(100), 0.0f);

  music.Follow(audio, true);
  EXPECT_TRUE(music.Playing(audio));
}

TEST_F(MusicSetting, SwitchingTheEffectsOffEndsThemAtOnceAndLeavesTheMusic) {
  // Nothing is mixed in this test, so the shot cannot end by running out of samples.
  audio.AddClip("shot", std::vector<float>(10000, 0.1f));
  audio.SetOpen(true);
  music.Follow(audio, true);
  const AudioHandle shot = audio.Play("shot", 1.0f, false);
  ASSERT_TRUE(audio.IsPlaying(shot));
  audio.StopOneShots();
  EXPECT_FALSE(audio.IsPlaying(shot));
  EXPECT_TRUE(music.Playing(audio));
}

}  // namespace
}  // namespace redoubt
