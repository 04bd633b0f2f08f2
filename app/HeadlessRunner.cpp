#include "app/HeadlessRunner.h"

#include <cmath>
#include <iostream>
#include <string>

#include "app/ScriptedPlayer.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "session/GameController.h"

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

// A run that plays ten minutes in a second of real time still sees ten minutes go by on its
// clock: time played, offline progress and timers stay consistent, and a seeded run repeats.
HeadlessGame::HeadlessGame(const Options& options, const Clock& wallClock)
    : options(options), clock(options.startTime ? *options.startTime : wallClock.Now()) {}

bool HeadlessGame::Start() {
  if (!start.LoadContent(options) || !start.Build(scene, options, clock)) return false;
  if (options.autoplay || options.reportPath) {
    player = &start.Game().AddScriptedPlayer(scene, options.autoplay, options.reportPath.value_or(""),
                                                  options.autoplayStrategy);
  }
  // A report that cannot be written has been named once already; its runs file goes with it.
  if (options.reportPath && !(player && player->ReportFailed())) {
    summary.emplace(start.Content().store, RunsFileFor(*options.reportPath));
  }
  return true;
}

void HeadlessGame::RunFrame() {
  clock.Advance(Duration(static_cast<double>(kHeadlessFrameTime)));
  scene.RunFrame(kHeadlessFrameTime);
  ++framesRun;
  const double now = static_cast<double>(framesRun) * kHeadlessFrameTime;
  if (summary) summary->Observe(now);
  while (nextEvent < options.lifecycle.size() && options.lifecycle[nextEvent].atSeconds <= now + 1e-9) {
    Deliver(scene, options.lifecycle[nextEvent++].kind);
  }
}

// A game that never ran its first frame has loaded nothing, so it has nothing to save (and must
// not write a new game over the saves): --seconds 0 only checks that the game can start.
void HeadlessGame::Quit() {
  if (framesRun > 0) scene.NotifyApplicationQuit();
  if (summary) summary->Finish(static_cast<double>(framesRun) * kHeadlessFrameTime);
}

int RunHeadless(const Options& options, const Clock& wallClock) {
  if (!HeadlessSecondsAccepted(options.seconds)) {
    std::cerr << "redoubt: a headless run plays from 0 to " << static_cast<long long>(kMaxHeadlessSeconds) << " seconds of game time, not "
              << options.seconds << "\n";
    return 2;
  }
  HeadlessGame game(options, wallClock);
  if (!game.Start()) return 1;
  const auto frames = static_cast<std::int64_t>(std::llround(options.seconds / kHeadlessFrameTime));
  while (game.FramesRun() < frames) game.RunFrame();
  // The end of a headless run is the player quitting.
  game.Quit();
  Log::Info("Headless run finished after " + std::to_string(frames) + " frames.");
  // A run whose quit save failed has lost the game it played, and says so.
  const SceneObject* session = game.GetScene().FindByName("Game Controller");
  const GameController* controller = session ? session->GetComponent<GameController>() : nullptr;
  if (controller && controller->SaveFailure()) {
    std::cerr << "redoubt: could not save the game to " << *controller->SaveFailure() << "\n";
    return 1;
  }
  // The player has already said which file could not be written.
  if (game.Player() && game.Player()->ReportFailed()) return 1;
  if (game.Summary() && game.Summary()->Failed()) return 1;
  return 0;
}

}  // namespace redoubt
