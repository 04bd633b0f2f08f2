#pragma once
// Makes the game's clips on a worker thread and hands each to an Audio output as soon as it is
// done, so the window shows its first frame without waiting for the synthesis (the theme alone
// takes a good part of a second on a slow phone). The worker never holds the output's lock while
// it synthesises: it takes it only to add a finished clip, as briefly as a play takes it.
//
// Until a clip arrives, a play of it is silent, as for any unknown clip: Play returns an empty
// handle at once and never waits. The music player asks again every frame, so the theme fades in
// as soon as it is ready; an effect asked for that early is simply not heard.

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace redoubt {

class Audio;

// A clip to make: its name in the output, and how to make its samples.
struct ClipRecipe {
  std::string name;
  std::function<std::vector<float>()> make;
};

// The effect of that name (SynthesiseClip) and the battle's music (SynthesiseBattleTheme).
ClipRecipe EffectRecipe(std::string name, int sampleRate);
ClipRecipe BattleThemeRecipe(int sampleRate);

class ClipMaker {
 public:
  ClipMaker() = default;
  // Stops before the next clip and waits for the one in hand.
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  // Makes the recipes in their order on a worker thread, adding each clip to output when done.
  // The recipes must not touch the game's state: they run beside the frame loop.
  void Start(Audio& output, std::vector<ClipRecipe> recipes);
  // Asks the worker to make no more clips after the one in hand; returns at once.
  void RequestStop();
  // Waits until the worker has finished (made every clip, or stopped).
  void Wait();
  // True once the worker has finished; false before Start.
  bool Finished() const { return finished.load(std::memory_order_acquire); }

 private:
  std::jthread worker;
  std::atomic<bool> finished{false};
};

}  // namespace redoubt
