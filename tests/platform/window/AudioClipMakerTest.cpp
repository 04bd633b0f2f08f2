#include "platform/AudioClipMaker.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "platform/Audio.h"
#include "platform/AudioClips.h"
#include "platform/AudioMusic.h"

namespace redoubt {
namespace {

// What a clip sounds like played alone at full volume from its start to past its end.
std::vector<float> Heard(Audio& audio, const std::string& name, std::size_t count) {
  audio.SetOpen(true);
  const AudioHandle handle = audio.Play(name, 1.0f, false);
  EXPECT_TRUE(handle.Valid()) << name;
  std::vector<float> out(count, 0.0f);
  audio.Mix(out);
  audio.SetOpen(false);
  return out;
}

// The window makes its clips on the worker; the sounds must be the very ones made inline,
// sample for sample, the longest (the theme) included.
TEST(ClipMaker, ClipsMadeOnTheWorkerAreTheClipsMadeInline) {
  const std::vector<std::string> effects = {"shot", "hit", "explosion", "coin", "level up", "purchase", "new thing"};
  std::vector<ClipRecipe> recipes;
  for (const std::string& name : effects) recipes.push_back(EffectRecipe(name, Audio::kSampleRate));
  recipes.push_back(BattleThemeRecipe(Audio::kSampleRate));
  Audio onWorker;
  ClipMaker maker;
  maker.Start(onWorker, std::move(recipes));
  maker.Wait();
  EXPECT_TRUE(maker.Finished());

  Audio madeInline;
  std::vector<std::string> names = effects;
  names.emplace_back(kBattleThemeClip);
  for (const std::string& name : names) {
    std::vector<float> samples = name == kBattleThemeClip ? SynthesiseBattleTheme(Audio::kSampleRate)
                                                          : SynthesiseClip(name, Audio::kSampleRate);
    const std::size_t count = samples.size() + 100;
    madeInline.AddClip(name, std::move(samples));
    EXPECT_EQ(Heard(onWorker, name, count), Heard(madeInline, name, count)) << name;
  }
}

// A recipe that holds the worker until the test lets it go, and says when it has begun.
struct Gate {
  std::promise<void> entered;
  std::promise<void> open;
  std::shared_future<void> opened = open.get_future().share();

  ClipRecipe Holding(std::string name, std::vector<float> samples) {
    return {std::move(name), [this, samples] {
              entered.set_value();
              opened.wait();
              return samples;
            }};
  }
};

// The clips of 600 samples of 0.25 rise from silence over the 256-sample ramp: the first mixed
// sample is 0.25 / 256.
TEST(ClipMaker, APlayBeforeItsClipIsReadyIsSilentAndNeitherWaitsNorCrashes) {
  Audio audio;
  Gate gate;
  std::vector<ClipRecipe> recipes;
  recipes.push_back({"blip", [] { return std::vector<float>(600, 0.25f); }});
  recipes.push_back(gate.Holding(std::string(kBattleThemeClip), std::vector<float>(1000, 0.2f)));
  ClipMaker maker;
  maker.Start(audio, std::move(recipes));
  gate.entered.get_future().wait();  // the theme is being made on the worker now

  audio.SetOpen(true);
  MusicPlayer music;
  music.Follow(audio, true);
  EXPECT_FALSE(music.Playing(audio)) << "the theme is not ready: silent, not waited for";
  EXPECT_FALSE(audio.Play(kBattleThemeClip, 1.0f, true).Valid());
  EXPECT_FALSE(maker.Finished());
  EXPECT_TRUE(audio.Play("blip", 1.0f, false).Valid()) << "a clip made before it plays at once";
  std::vector<float> out(4, 0.0f);
  audio.Mix(out);
  EXPECT_FLOAT_EQ(out[0], 0.25f / 256.0f) << "only the blip sounds";

  gate.open.set_value();
  maker.Wait();
  EXPECT_TRUE(maker.Finished());
  music.Follow(audio, true);
  EXPECT_TRUE(music.Playing(audio)) << "the music starts on the first frame after its clip is ready";
}

// Closing the window while the clips are being made waits for the clip in hand, not the rest.
TEST(ClipMaker, AStoppedMakerMakesNoClipAfterTheOneInHand) {
  Audio audio;
  Gate gate;
  std::vector<ClipRecipe> recipes;
  recipes.push_back(gate.Holding("first", std::vector<float>(10, 0.1f)));
  recipes.push_back({"second", [] { return std::vector<float>(10, 0.1f); }});
  ClipMaker maker;
  maker.Start(audio, std::move(recipes));
  gate.entered.get_future().wait();
  maker.RequestStop();
  gate.open.set_value();
  maker.Wait();
  EXPECT_TRUE(maker.Finished());
  EXPECT_TRUE(audio.HasClip("first"));
  EXPECT_FALSE(audio.HasClip("second"));
}

}  // namespace
}  // namespace redoubt
