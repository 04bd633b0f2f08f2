/*
 * Drives the audio mixer without a sound device: the tests play clips, pull samples out by hand
 * and compare them with computed values. Sounds advance just as far as the samples requested, so
 * the results do not depend on real time. Both fixtures work on the shared Audio::Current() and
 * reset it around each test, since clips and voices would otherwise carry over. The synthesised
 * clips are first checked on their own for length, loudness and difference. They then go through
 * the mixer, where the largest jump between neighbouring samples serves as the measure of a click.
 */
#include "platform/Audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <string>
#include <cmath>
#include <vector>

#include "platform/AudioClips.h"
#include "platform/AudioMusic.h"
#include "platform/AudioSource.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace redoubt {
namespace {

// Every test starts from a closed output holding two constant-level clips, so any change of level
// in the mix comes from volume, ramps or voices starting and ending. Tests that want sound must
// call SetOpen(true) first.
class AudioOutput : public ::testing::Test {
 protected:
  // The audio reference has a default initialiser, so it is already bound when this body runs,
  // although it is declared further down.
  AudioOutput() {
    audio.Reset();
    audio.AddClip("blip", std::vector<float>(600, 0.25f));
    audio.AddClip("long", std::vector<float>(1000, 0.1f));
  }
  ~AudioOutput() override { audio.Reset(); }

  // Each call moves the playing voices on by count samples, so a second call continues where the
  // first stopped.
  std::vector<float> Mixed(std::size_t count) {
    std::vector<float> out(count, 0.0f);
    audio.Mix(out);
    return out;
  }

  // The shared instance is needed because the AudioSource test never hands its component an Audio,
  // yet expects its sounds to be counted here.
  Audio& audio = Audio::Current();
};

TEST_F(AudioOutput, AClosedOutputPlaysNothingAndAnUnknownClipIsSilent) {
  EXPECT_FALSE(audio.Play("blip", 1.0f, false).Valid());
  EXPECT_EQ(Mixed(4), std::vector<float>(4, 0.0f));
  audio.SetOpen(true);
  EXPECT_FALSE(audio.Play("no such clip", 1.0f, false).Valid());
  EXPECT_EQ(audio.VoicesPlaying(), 0);
}

// Clips of 600 samples of 0.25: a ramp of 256 samples at each edge, full level between.
TEST_F(AudioOutput, AOneShotMixesAtItsVolumeEndsAtItsEndAndALoopComesRoundAgain) {
  audio.SetOpen(true);
  const AudioHandle once = audio.Play("blip", 0.5f, false);
  const AudioHandle looping = audio.Play("blip", 1.0f, true);
  EXPECT_TRUE(audio.IsPlaying(once));
  // One call covers the one-shot's whole life and the loop's wrap. At full level the two add up to
  // 0.5 * 0.25 + 1.0 * 0.25 = 0.375.
  const std::vector<float> out = Mixed(1500);
  EXPECT_FLOAT_EQ(out[0], 0.375f / 256.0f) << "both rise from silence";
  EXPECT_FLOAT_EQ(out[255], 0.375f);
  // The fall at the end has gain (600 - i) / 257: sample 343 gives 257 / 257, the last at full
  // level, and sample 599 gives 1 / 257.
  EXPECT_FLOAT_EQ(out[343], 0.375f);
  EXPECT_FLOAT_EQ(out[599], 0.125f / 257.0f + 0.25f) << "the one-shot falls to silence at its end";
  EXPECT_FLOAT_EQ(out[600], 0.25f) << "the one-shot has ended, the loop goes round";
  EXPECT_FLOAT_EQ(out[1499], 0.25f);
  EXPECT_FALSE(audio.IsPlaying(once));
  EXPECT_TRUE(audio.IsPlaying(looping));
  audio.Stop(looping);
  // The handle counts as finished as soon as Stop returns, while the voice still sounds in the mix
  // for the 256 samples of its fall.
  EXPECT_FALSE(audio.IsPlaying(looping));
  const std::vector<float> after = Mixed(300);
  EXPECT_FLOAT_EQ(after[0], 0.25f * 256.0f / 257.0f) << "a stopped sound falls silent over the ramp";
  EXPECT_EQ(after[256], 0.0f);
  EXPECT_EQ(after[299], 0.0f);
}

TEST_F(AudioOutput, PastTheVoiceLimitANewSoundTakesTheOldestOneShotsVoiceAndLoopsKeepTheirs) {
  audio.SetOpen(true);
  std::vector<AudioHandle> handles;
  // The loop starts first and is therefore the oldest voice of all, which shows that age alone
  // does not decide which voice is taken.
  const AudioHandle loop = audio.Play("long", 1.0f, true);
  // Counting from 1 leaves room for the loop, so the voices are exactly full before the next Play.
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
                           "coin", "crystal", "button select", "toggle select", "purchase", "level up", "reward collected",
                           "mission done", "something new"}) {
    SCOPED_TRACE(name);
    const std::vector<float> samples = SynthesiseClip(name, Audio::kSampleRate);
    // An assertion that ends the test, because samples.back() below must not be called on an empty
    // vector.
    ASSERT_FALSE(samples.empty());
    // Half the sample rate is half a second of sound.
    EXPECT_LT(samples.size(), static_cast<std::size_t>(Audio::kSampleRate / 2));
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 0.6f);
    EXPECT_LT(std::fabs(samples.back()), 0.01f) << "ends without a click";
  }
  EXPECT_NE(SynthesiseClip("coin", 8000), SynthesiseClip("explosion", 8000));
  // Each piece of feedback has a sound of its own, not the fallback tone or another's.
  const char* feedback[] = {"purchase", "level up", "reward collected", "mission done", "button select", "coin"};
  for (std::size_t i = 0; i < std::size(feedback); ++i) {
    // Starting j at i + 1 compares each pair once and no sound with itself.
    for (std::size_t j = i + 1; j < std::size(feedback); ++j) {
      const std::vector<float> a = SynthesiseClip(feedback[i], 8000);
      const std::vector<float> b = SynthesiseClip(feedback[j], 8000);
      EXPECT_TRUE(a.size() != b.size() || a != b) << feedback[i] << " and " << feedback[j];
    }
  }
  EXPECT_GT(SynthesiseClip("level up", 8000).size(), SynthesiseClip("something new", 8000).size())
      << "a level-up is a little tune, not the fallback blip";
}

// The largest step between neighbouring samples, counting the silence before and after.
float LargestStep(const std::vector<float>& samples) {
  // Starting from a previous sample of 0 counts the jump out of silence, and the final
  // fabs(previous) counts the drop back. A bare clip of constant 0.25 therefore scores 0.25,
  // though its inner steps are 0.
  float largest = 0.0f;
  float previous = 0.0f;
  for (float sample : samples) {
    largest = std::max(largest, std::fabs(sample - previous));
    previous = sample;
  }
  return std::max(largest, std::fabs(previous));
}

// The largest step inside the waveform itself (a loop's from its end round to its start).
float OwnStep(const std::vector<float>& samples, bool loop) {
  float largest = 0.0f;
  for (std::size_t i = 1; i < samples.size(); ++i) largest = std::max(largest, std::fabs(samples[i] - samples[i - 1]));
  // With loop set, samples must not be empty, since front() and back() are read unchecked.
  if (loop) largest = std::max(largest, std::fabs(samples.front() - samples.back()));
  return largest;
}

// Compares magnitudes, so a deep trough counts as much as a crest. The first of equal peaks wins,
// and an empty vector gives 0.
std::size_t LoudestAt(const std::vector<float>& samples) {
  return static_cast<std::size_t>(std::max_element(samples.begin(), samples.end(),
                                                   [](float a, float b) { return std::fabs(a) < std::fabs(b); }) -
                                  samples.begin());
}

struct SeamCase {
  const char* clip;
  bool loop;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SeamCase.
void PrintTo(const SeamCase& seam, std::ostream* out) { *out << seam.clip << (seam.loop ? " looping" : ""); }

class MixSeams : public ::testing::TestWithParam<SeamCase> {
 protected:
  MixSeams() { audio.Reset(); }
  ~MixSeams() override { audio.Reset(); }

  std::vector<float> Mixed(std::size_t count) {
    std::vector<float> out(count, 0.0f);
    audio.Mix(out);
    return out;
  }
  // Joining two renders lets LargestStep see the step between them. Measured apart, the second
  // would be taken to start from silence.
  static std::vector<float> Joined(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }

  Audio& audio = Audio::Current();
};

// Rendered offline, a sound adds no step to the mix larger than its own waveform has (a quarter
// more at most, the ramp's own slope) where it starts, ends, is stopped at its loudest, is
// displaced by a new sound, or comes round its loop.
TEST_P(MixSeams, NoSoundStepsTheMixMoreThanItsOwnWaveformDoes) {
  const SeamCase& seam = GetParam();
  const std::string name = seam.clip;
  std::vector<float> samples =
      name == kBattleThemeClip ? SynthesiseBattleTheme(Audio::kSampleRate) : SynthesiseClip(name, Audio::kSampleRate);
  if (name == "sine") {
    // A tone that does not fit its loop a whole number of times: its seam alone would click.
    samples.resize(10000);
    // Overwrites all that SynthesiseClip returned. The last sample is about -0.49 and the first is
    // 0, while neighbouring samples differ by at most about 0.031.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = 0.5f * std::sin(0.0627f * static_cast<float>(i));
  }
  // The sine's seam is left out of its own step: counting it would raise the limit from about 0.04
  // to over 0.6 and let the click through.
  const float own = OwnStep(samples, seam.loop && name != "sine");
  const float allowed = own * 1.25f + 1e-4f;
  audio.AddClip(name, samples);
  audio.AddClip("quiet", std::vector<float>(2000, 0.0f));
  audio.SetOpen(true);
  const std::size_t loudest = LoudestAt(samples);

  if (seam.loop) {
    const AudioHandle loop = audio.Play(name, 1.0f, true);
    // Two and a half rounds cross the seam twice and put the stop in the middle of the clip.
    const std::vector<float> round = Mixed(samples.size() * 2 + samples.size() / 2);
    audio.Stop(loop);
    EXPECT_LE(LargestStep(Joined(round, Mixed(1000))), allowed) << "round the loop twice, then stopped";
  } else {
    audio.Play(name, 1.0f, false);
    EXPECT_LE(LargestStep(Mixed(samples.size() + 500)), allowed) << "from silence to its end";
  }

  const AudioHandle stopped = audio.Play(name, 1.0f, seam.loop);
  // Renders samples 0 to loudest - 1, so the stop falls on the loudest sample itself. An early
  // peak is replaced by the ramp length, so that the sound has finished rising before it is
  // stopped.
  const std::vector<float> before = Mixed(std::max<std::size_t>(loudest, Audio::kRampSamples));
  audio.Stop(stopped);
  EXPECT_LE(LargestStep(Joined(before, Mixed(1000))), allowed) << "stopped at its loudest";

  if (!seam.loop) {
    const AudioHandle displaced = audio.Play(name, 1.0f, false);
    const std::vector<float> first = Mixed(std::max<std::size_t>(loudest, Audio::kRampSamples));
    // The silent clips fill the remaining voices without adding to the mix, so any step measured
    // comes from the displaced sound.
    for (int i = 1; i < Audio::kVoiceLimit; ++i) audio.Play("quiet", 1.0f, false);
    audio.Play("quiet", 1.0f, false);  // takes the oldest one-shot's voice: the sound above
    EXPECT_FALSE(audio.IsPlaying(displaced));
    EXPECT_LE(LargestStep(Joined(first, Mixed(1000))), allowed) << "displaced by a new sound";
    audio.StopOneShots();
    // Renders the fades to their end, so that the next case starts from silence.
    Mixed(1000);

    audio.Play(name, 1.0f, false);
    const std::vector<float> cut = Mixed(std::max<std::size_t>(loudest, Audio::kRampSamples));
    audio.StopOneShots();
    EXPECT_LE(LargestStep(Joined(cut, Mixed(1000))), allowed) << "effects switched off";
  }
}

INSTANTIATE_TEST_SUITE_P(
    EverySound, MixSeams,
    ::testing::Values(SeamCase{"attacker hit", false}, SeamCase{"attacker death", false}, SeamCase{"redoubt hit", false},
                      SeamCase{"shield hit", false}, SeamCase{"turret shot", false}, SeamCase{"explosion", false},
                      SeamCase{"coin", false}, SeamCase{"crystal", false}, SeamCase{"button select", false},
                      SeamCase{"toggle select", false}, SeamCase{"purchase", false}, SeamCase{"level up", false},
                      SeamCase{"reward collected", false}, SeamCase{"mission done", false},
                      SeamCase{"something new", false}, SeamCase{"battle theme", true}, SeamCase{"sine", true}),
    [](const ::testing::TestParamInfo<SeamCase>& info) {
      std::string name;
      for (const char* c = info.param.clip; *c != '\0'; ++c) {
        // GoogleTest does not allow spaces in parameter names, so "level up" becomes "levelup".
        // The names must still differ from each other once stripped.
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      }
      return name;
    });

TEST_F(AudioOutput, APlayerSwitchesItsObjectOffOnceItsSoundHasEndedAndStopsItWhenSwitchedOff) {
  audio.SetOpen(true);
  Scene scene;
  SceneObject& object = scene.CreateObject("Audio Source");
  auto& player = object.AddComponent<AudioSource>();
  player.clip = "blip";
  player.Play(1.0f);
  scene.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(object.ActiveSelf()) << "still playing";
  // Frames do not advance the sound; mixing does. These 600 samples are the whole blip, so the
  // next frame finds it ended.
  Mixed(600);
  scene.RunFrame(1.0f / 60.0f);
  EXPECT_FALSE(object.ActiveSelf());

  object.SetActive(true);
  player.clip = "long";
  player.loop = true;
  player.Play(1.0f);
  ASSERT_TRUE(player.IsPlaying());
  object.SetActive(false);
  // Nothing is mixed after the switch-off, so the voice must leave the count at once and not when
  // its fade is over.
  EXPECT_EQ(audio.VoicesPlaying(), 0);
}

}  // namespace
}  // namespace redoubt
