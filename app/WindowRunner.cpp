#include "app/WindowRunner.h"

#include <algorithm>
#include <iostream>
#include <vector>

#include "app/GameStart.h"
#include "core/interfaces/IShownPanel.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/RenderPace.h"
#include "platform/Scene.h"
#include "platform/ShapeRenderer.h"
#include "platform/window/LifecycleRouter.h"
#include "platform/window/PointerRouter.h"
#include "platform/window/Renderer2D.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/UiLayout.h"
#include "platform/window/Window.h"
#include "platform/window/WorldView.h"

namespace redoubt {

namespace {

// Attackers appear on this ring around the Redoubt.
constexpr float kSpawnRingRadius = 10.0f;

// Until the Redoubt's own objects are built, the player still sees where it stands and where
// the attackers will come from.
void AddPlaceholders(Scene& scene) {
  SceneObject& ring = scene.CreateObject("Spawn Ring");
  auto& outline = ring.AddComponent<ShapeRenderer>(ShapeKind::Ring, Vector2{2 * kSpawnRingRadius, 0.0f},
                                                   Color{0.55f, 0.18f, 0.18f, 0.7f}, -100);
  outline.thickness = 0.08f;
  if (scene.FindByName("Redoubt") != nullptr) return;
  SceneObject& redoubt = scene.CreateObject("Redoubt Placeholder");
  redoubt.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{1.8f, 1.8f}, Color{0.25f, 0.3f, 0.36f, 1.0f}, 0);
  auto& wall = redoubt.AddComponent<ShapeRenderer>(ShapeKind::Ring, Vector2{1.8f, 1.8f},
                                                   Color{0.55f, 0.62f, 0.7f, 1.0f}, 1);
  wall.thickness = 0.18f;
  auto& barrel = redoubt.AddComponent<ShapeRenderer>(ShapeKind::Box, Vector2{0.9f, 0.22f},
                                                     Color{0.7f, 0.75f, 0.8f, 1.0f}, 2);
  barrel.offset = {0.45f, 0.0f};
  redoubt.AddComponent<ShapeRenderer>(ShapeKind::Circle, Vector2{0.7f, 0.7f}, Color{0.45f, 0.72f, 0.9f, 1.0f}, 3);
  redoubt.SetLocalRotation(90.0f);
}

}  // namespace

void OpenShownPanels(const GameScene& game) {
  for (IShownPanel* panel : game.ShownPanels()) panel->OpenPanel();
}

WindowGame::WindowGame(const Options& options, const Clock& wallClock, const WindowRunSettings& settings)
    : options(options), wallClock(wallClock), settings(settings) {}

bool WindowGame::Start() {
  if (!start.LoadContent(options)) return false;
  WindowSettings windowSettings;
  windowSettings.softwareRenderer = settings.softwareRenderer;
  windowSettings.verticalSync = start.Game().Pace().verticalSync;
  if (!window.Open(windowSettings)) {
    std::cerr << "redoubt: no window can be opened: " << window.Error() << "\n"
              << "redoubt: without a display the game can run with --headless --seconds N.\n";
    return false;
  }
  if (!start.Build(scene, options, wallClock)) return false;
  AddPlaceholders(scene);
  return true;
}

void WindowGame::RefreshLayout() { layout.Build(start.Game().UiRoot(), window.Width(), window.Height()); }

bool WindowGame::RunFrame(double frameTime) {
  window.PollEvents(events);
  RefreshLayout();
  for (const WindowEvent& event : events) {
    if (lifecycle.Handle(event, scene)) return false;
    if (event.kind == WindowEventKind::FocusLost) pointer.Cancel();
    // A press may show, hide or rename widgets; the next event meets the new layout.
    if (pointer.Handle(event, layout, window.Height())) RefreshLayout();
  }

  scene.RunFrame(static_cast<float>(frameTime));
  if (++framesRun == 1) OpenShownPanels(start.Game());

  const RenderPace& pace = start.Game().Pace();
  window.SetVerticalSync(pace.verticalSync);
  window.KeepScreenAwake(pace.screenAlwaysOn);
  const int interval = std::max(1, pace.renderFrameInterval);
  // A minimised window shows nothing; its frames are not drawn.
  if (framesRun % interval == 0 && !lifecycle.Paused()) {
    view.screenWidth = window.Width();
    view.screenHeight = window.Height();
    RefreshLayout();
    drawer.DrawWorld(scene, view, window.Draw());
    drawer.DrawUi(layout, window.Draw());
    window.Present();
  }
  return true;
}

void WindowGame::Quit() { lifecycle.Handle({WindowEventKind::Quit, {}}, scene); }

int RunWindow(const Options& options, const Clock& wallClock, const WindowRunSettings& settings) {
  WindowGame game(options, wallClock, settings);
  if (!game.Start()) return 1;
  double previous = Window::Seconds();
  while (true) {
    const double frameStart = Window::Seconds();
    const double frameTime = std::clamp(frameStart - previous, 0.0, kMaxWindowFrameTime);
    previous = frameStart;
    if (!game.RunFrame(frameTime)) break;
    if (settings.maxFrames && game.FramesRun() >= *settings.maxFrames) {
      game.Quit();
      break;
    }
    // Frames that are not drawn, or drawn without vertical sync, would otherwise spin as fast
    // as the processor allows.
    const RenderPace& pace = game.Pace();
    if (pace.targetFrameRate > 0) {
      Window::Sleep(frameStart + 1.0 / pace.targetFrameRate - Window::Seconds());
    }
  }
  Log::Info("The window closed.");
  return 0;
}

}  // namespace redoubt
