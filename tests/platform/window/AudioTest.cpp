#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/AudioClips.h"
#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {
namespace {

class AudioOutput : public ::testing::Test {
 protected:
  AudioOutput() {
    audio.Reset();
    audio.AddClip("blip", std::vector<float>(4, 0.25f));
    audio.AddClip("long", std::vector<float>(1000, 0.1f));
  }
  ~AudioOutput() override { audio.Reset(); }

  std::vector<float> Mixed(std::size_t count) {
    std::vector<float> out(count, 0.0f);
    audio.Mix(out);
    return out;
  }

  Audio& audio = Audio::Current();
};

TEST_F(AudioOutput, AClosedOutputPlaysNothingAndAnUnknownClipIsSilent) {
  EXPECT_FALSE(audio.Play("blip", 1.0f, false).Valid());
  EXPECT_EQ(Mixed(4), std::vector<float>(4, 0.0f));
  audio.SetOpen(true);
  EXPECT_FALSE(audio.Play("no such clip", 1.0f, false).Valid());
  EXPECT_EQ(audio.VoicesPlaying(), 0);
}

TEST_F(AudioOutput, AOneShotMixesAtItsVolumeEndsAtItsEndAndALoopComesRoundAgain) {
  audio.SetOpen(true);
  const AudioHandle once = audio.Play("blip", 0.5f, false);
  const AudioHandle looping = audio.Play("blip", 1.0f, true);
  EXPECT_TRUE(audio.IsPlaying(once));
  const std::vector<float> out = Mixed(10);
  EXPECT_FLOAT_EQ(out[0], 0.125f + 0.25f);
  EXPECT_FLOAT_EQ(out[3], 0.125f + 0.25f);
  EXPECT_FLOAT_EQ(out[4], 0.25f) << "the one-shot has ended, the loop starts over";
  EXPECT_FLOAT_EQ(out[9], 0.25f);
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(looping));
  audio.Stop(looping);
  EXPECT_FALSE(audio.IsPlaying(looping));
  EXPECT_EQ(Mixed(2), std::vector<float>(2, 0.0f));
}

TEST_F(AudioOutput, PastTheVoiceLimitANewSoundTakesTheOldestOneShotsVoiceAndLoopsKeepTheirs) {
  audio.SetOpen(true);
  std::vector<AudioHandle> handles;
  const AudioHandle loop = audio.Play("long", 1.0f, true);
  for (int i = 1; i < Audio::kVoiceLimit; ++i) handles.push_back(audio.Play("long", 1.0f, false));
  EXPECT_EQ(audio.VoicesPlaying(), Audio::kVoiceLimit);
  const AudioHandle newest = audio.Play("long", 1.0f, false);
  EXPECT_TRUE(audio.IsPlaying(newest));
  EXPECT_FALSE(audio.IsPlaying(handles.front())) << "the oldest one-shot gave way";
  EXPECT_TRUE(audio.IsPlaying(handles[1]));
  EXPECT_TRUE(audio.IsPlaying(loop));
  // A stale handle to the taken voice stops nothing.
  audio.Stop(handles.front());
  EXPECT_TRUE(audio.IsPlaying(newest));
  // The mix never leaves the range the device takes, however many sounds play.
  const std::vector<float> out = Mixed(8);
  EXPECT_TRUE(std::all_of(out.begin(), out.end(), [](float s) { return s <= 1.0f && s >= -1.0f; }));
}

TEST(AudioClips, EverySoundOfTheGameIsShortQuietAndNotSilent) {
  for (const char* name : {"attacker hit", "attacker death", "redoubt hit", "shield hit", "turret shot", "explosion",
                           "coin", "crystal", "button select", "toggle select", "something new"}) {
    SCOPED_TRACE(name);
    const std::vector<float> samples = SynthesiseClip(name, Audio::kSampleRate);
    ASSERT_FALSE(samples.empty());
    EXPECT_LT(samples.size(), static_cast<std::size_t>(Audio::kSampleRate / 2));
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 0.6f);
    EXPECT_LT(std::fabs(samples.back()), 0.01f) << "ends without a click";
  }
  EXPECT_NE(SynthesiseClip("coin", 8000), SynthesiseClip("explosion", 8000));
}

TEST_F(AudioOutput, APlayerSwitchesItsObjectOffOnceItsSoundHasEndedAndStopsItWhenSwitchedOff) {
  audio.SetOpen(true);
  Scene scene;
  SceneObject& object = scene.CreateObject("Audio Source");
  auto& player = object.AddComponent<AudioSource>();
  player.clip = "blip";
  player.Play(1.0f);
  scene.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(object.ActiveSelf()) << "still playing";
  Mixed(8);
  scene.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(object.ActiveSelf());

  object.SetActive(true);
  player.clip = "long";
  player.loop = true;
  player.Play(1.0f);
  ASSERT_TRUE(player.IsPlaying());
  object.SetActive(false);
  EXPECT_EQ(audio.VoicesPlaying(), 0);
}

}  // namespace
}  // namespace redoubt
