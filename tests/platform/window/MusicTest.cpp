/*
 * Checks the generated battle theme as raw samples, then the player that fades it in and out
 * through the shared Audio. No clock runs in the player tests: time passes as Mix is asked for
 * samples, so Loudest both measures the sound and moves playback on. Follow is given the setting
 * and starts the music once the output is open; the fade then unfolds over later mixes.
 */
#include "platform/AudioMusic.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Audio.h"

namespace redoubt {
namespace {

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
