#pragma once
// Runs the game in its window: the same scene as the headless runner, driven by the real frame
// time, drawn every n-th frame as the game's rendering pace asks, with the player's pointer
// pressing the widgets on screen.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameStart.h"
#include "platform/ObjectHandle.h"
#include "platform/Scene.h"
#include "platform/window/AudioDevice.h"
#include "platform/window/LifecycleRouter.h"
#include "platform/window/PointerRouter.h"
#include "platform/window/SceneRenderer.h"
#include "platform/window/UiRenderer.h"
#include "platform/window/Window.h"
#include "platform/window/WindowEvent.h"
#include "platform/window/WorldView.h"

namespace redoubt {

// A frame never counts for more than this, so a stall (a dragged window, a debugger) does not
// hand the game one huge step.
inline constexpr double kMaxWindowFrameTime = 0.25;

class Clock;
class DoubleVariable;

struct WindowRunSettings {
  // Ends the run after this many frames as if the player had closed the window.
  std::optional<std::int64_t> maxFrames;
  // Draws in software even where accelerated drawing exists.
  bool softwareRenderer = false;
};

// What app/ adds to a window run beyond the game itself.
struct WindowRunHooks {
  // Called once the scene is built when the options ask for the scripted player (--autoplay):
  // it adds the player's component to the scene, which then plays every frame like any other
  // component. Empty: nobody plays for the player.
  std::function<void(Scene& scene, GameScene& game)> addScriptedPlayer;
};

// The window shows its panels all the time, so they are open from the moment the settings and
// the save have been read (both happen in the first frame); until then their toggles would show
// defaults instead of the player's choices.
void OpenShownPanels(const GameScene& game);

// The game in its window, one frame at a time; RunWindow paces the frames to the clock.
class WindowGame {
 public:
  WindowGame(const Options& options, const Clock& wallClock, const WindowRunSettings& settings,
             WindowRunHooks hooks = {});
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // Reads the content, opens the window and builds the game's scene; false, with the problem
  // written to standard error, when the game cannot start.
  bool Start();
  // The window's events, one game frame of frameTime seconds, then drawing when it is due.
  // False once the player has closed the window (the game has then heard the quit).
  bool RunFrame(double frameTime);
  // As if the player closed the window.
  void Quit();
  // Draws the frame as the window would show it now and writes it to path as a PNG; false,
  // with the reason in error, when it cannot be read back or written.
  bool SaveScreenshot(const std::string& path, std::string& error);
  int WindowWidth() const { return window.Width(); }
  int WindowHeight() const { return window.Height(); }

  Scene& GetScene() { return scene; }
  GameScene& Game() { return start.Game(); }
  // Draws the frame as the scene stands now and shows it, without running the game.
  void DrawAndPresent();
  // Where the interface was last drawn, for scripted input.
  const UiRenderer& Ui() const { return ui; }
  const RenderPace& Pace() { return start.Game().Pace(); }
  std::int64_t FramesRun() const { return framesRun; }

 private:
  void StartSound();
  // The box of the interface's money icon as last drawn, or nullptr while there is none.
  const PixelRect* MoneyIconBox();
  void PlaceCoinIcon();
  void DrawFrame();

  Options options;
  const Clock& wallClock;
  WindowRunSettings settings;
  WindowRunHooks hooks;
  GameStart start;  // the scene's components point into it, so it outlives the scene
  Window window;
  AudioDevice audioDevice;  // after the window: it closes first
  Scene scene;
  LifecycleRouter lifecycle;
  PointerRouter pointer;
  UiRenderer ui;
  SceneRenderer drawer;
  WorldView view;
  std::vector<WindowEvent> events;
  const DoubleVariable* money = nullptr;
  double moneyShown = 0.0;
  std::string moneyText;
  ObjectHandle moneyIcon;
  std::int64_t framesRun = 0;
};

// Returns the process exit code: 0 when the player closed the window, 1 when the content cannot
// be used or the window cannot open.
int RunWindow(const Options& options, const Clock& wallClock, const WindowRunSettings& settings = {},
              const WindowRunHooks& hooks = {});

// --screenshot FILE --seconds N: the window game on SDL's offscreen driver, drawn in software,
// for N seconds of frames at the fixed 1/60 s, then what the window shows written to FILE as a
// PNG. Returns 0, or 1 when the game cannot start or the file cannot be written.
int RunScreenshot(const Options& options, const Clock& wallClock, const WindowRunHooks& hooks = {});

}  // namespace redoubt
