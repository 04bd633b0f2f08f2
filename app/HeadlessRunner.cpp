#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include "app/Battlefield.h"
#include "app/GameContent.h"
#include "platform/Clock.h"
#include "platform/FileStorage.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "session/SaveSystem.h"

namespace redoubt {

namespace {

void Deliver(Scene& scene, LifecycleEvent::Kind kind) {
  switch (kind) {
    case LifecycleEvent::Kind::FocusLost: scene.NotifyApplicationFocus(false); break;
    case LifecycleEvent::Kind::FocusGained: scene.NotifyApplicationFocus(true); break;
    case LifecycleEvent::Kind::Pause: scene.NotifyApplicationPause(true); break;
    case LifecycleEvent::Kind::Resume: scene.NotifyApplicationPause(false); break;
  }
}

}  // namespace

int RunHeadless(const Options& options, const Clock& wallClock) {
  // The wall clock of a headless run moves with the game time, from the real time it starts at:
  // a run that plays ten minutes in a second of real time still sees ten minutes go by (time
  // played, offline progress and timers stay consistent, and a seeded run repeats exactly).
  FakeClock clock(wallClock.Now());
  if (options.seed) Random::Shared().Seed(*options.seed);

  GameContent content;
  const std::filesystem::path contentFolder =
      options.contentDirectory ? std::filesystem::path(*options.contentDirectory) : DefaultContentFolder();
  if (ContentLoadResult loaded = content.Load(contentFolder); !loaded.Ok()) {
    std::cerr << "redoubt: the game content cannot be used: " << loaded.Message() << "\n";
    return 1;
  }

  FileStorage storage(options.dataDirectory ? std::filesystem::path(*options.dataDirectory)
                                            : FileStorage::DefaultFolder());
  SaveSystem::UseStorage(&storage);
  SaveSystem::UseClock(&clock);

  int exitCode = 0;
  {
    Scene scene;
    Battlefield battlefield;
    if (ContentLoadResult built = battlefield.Build(scene, content.store, clock); !built.Ok()) {
      std::cerr << "redoubt: the game content cannot be used: " << built.Message() << "\n";
      exitCode = 1;
    } else {
      const auto frames = static_cast<std::int64_t>(std::llround(options.seconds / kHeadlessFrameTime));
      std::size_t nextEvent = 0;
      for (std::int64_t frame = 0; frame < frames; ++frame) {
        clock.Advance(Duration(static_cast<double>(kHeadlessFrameTime)));
        scene.RunFrame(kHeadlessFrameTime);
        const double now = static_cast<double>(frame + 1) * kHeadlessFrameTime;
        while (nextEvent < options.lifecycle.size() && options.lifecycle[nextEvent].atSeconds <= now + 1e-9) {
          Deliver(scene, options.lifecycle[nextEvent++].kind);
        }
      }
      // The end of a headless run is the player quitting.
      scene.NotifyApplicationQuit();
      Log::Info("Headless run finished after " + std::to_string(frames) + " frames.");
    }
  }
  SaveSystem::UseStorage(nullptr);
  SaveSystem::UseClock(nullptr);
  return exitCode;
}

}  // namespace redoubt
