#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/Battlefield.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace redoubt {

int RunHeadless(const Options& options) {
  if (options.seed) Random::Shared().Seed(*options.seed);
  const auto frames = static_cast<std::int64_t>(std::llround(options.seconds / kHeadlessFrameTime));
  Scene scene;
  BuildBattlefield(scene);
  for (std::int64_t frame = 0; frame < frames; ++frame) scene.RunFrame(kHeadlessFrameTime);
  Log::Info("Headless run finished after " + std::to_string(frames) + " frames.");
  return 0;
}

}  // namespace redoubt
