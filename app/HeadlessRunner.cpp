#include "app/HeadlessRunner.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/GameStart.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Scene.h"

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
  GameStart start;
  if (!start.LoadContent(options)) return 1;
  Scene scene;
  if (!start.Build(scene, options, clock)) return 1;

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
  return 0;
}

}  // namespace redoubt
