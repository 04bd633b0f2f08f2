/*
 * Pairs each clip's name with a closure that synthesises it, and runs the closures in order on one
 * worker. No lock guards worker, so Start, RequestStop and Wait must not overlap.
 */
#include "platform/AudioClipMaker.h"

#include <utility>

#include "platform/Audio.h"
#include "platform/AudioClips.h"
#include "platform/AudioMusic.h"

namespace redoubt {

ClipRecipe EffectRecipe(std::string name, int sampleRate) {
  // The braces below move name away before the closure is built, so it needs its own copy.
  std::string made = name;
  return {std::move(name), [made = std::move(made), sampleRate] { return SynthesiseClip(made, sampleRate); }};
}

ClipRecipe BattleThemeRecipe(int sampleRate) {
  return {std::string(kBattleThemeClip), [sampleRate] { return SynthesiseBattleTheme(sampleRate); }};
}

ClipMaker::~ClipMaker() {
  RequestStop();
  Wait();
}

void ClipMaker::Start(Audio& output, std::vector<ClipRecipe> recipes) {
  // Joining the old worker first keeps its final store from setting finished again after the reset
  // below.
  RequestStop();
  Wait();
  finished.store(false, std::memory_order_release);
  worker = std::jthread([this, &output, recipes = std::move(recipes)](std::stop_token stop) {
    for (const ClipRecipe& recipe : recipes) {
      if (stop.stop_requested()) break;
      // Made outside the output's lock; only the hand-over takes it.
      output.AddClip(recipe.name, recipe.make());
    }
    finished.store(true, std::memory_order_release);
  });
}

void ClipMaker::RequestStop() {
  if (worker.joinable()) worker.request_stop();
}

void ClipMaker::Wait() {
  if (worker.joinable()) worker.join();
}

}  // namespace redoubt
